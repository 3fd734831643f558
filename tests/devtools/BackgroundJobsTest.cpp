// The background-job diagnostics: each component's job does its work on its own thread, reports once, and is
// stopped and joined when its component goes, whatever it is doing then.
#include <filesystem>
#include <gtest/gtest.h>

#include "devtools/BackgroundJobDiagnostics.h"
#include "platform/device/Files.h"
#include "platform/scene/SceneObject.h"
#include "server/Server.h"
#include "support/EngineFixture.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

class BackgroundJobsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder =
            std::filesystem::temp_directory_path() / ("zq-jobs-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        Files::setDataFolder(folder.string());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(BackgroundJobsTest, TheWriterWritesSixteenBitUnitsInTheDataFolderAndTheReaderReadsThemBack) {
    auto& o = Engine::createObject("jobs");
    auto& writer = o.addComponent<TestAsyncWriter>();
    step(0.04);
    ASSERT_TRUE(writer.afw);
    writer.afw->Join();
    EXPECT_TRUE(writer.afw->IsDone());
    const auto written = Files::read((folder / "TestFile.txt").string());
    ASSERT_TRUE(written);
    const std::string expected("P\0o\0k\0u\0s\0n\0e\0j\0\n\0t\0e\0x\0t\0", 26);
    EXPECT_EQ(*written, expected);

    auto& reader = o.addComponent<TestAsyncReader>();
    reader.filePath = "/TestFile.txt";
    step(0.04);
    ASSERT_TRUE(reader.afr);
    reader.afr->Join();
    ASSERT_TRUE(reader.afr->GetBytes());
    EXPECT_EQ(std::string(reader.afr->GetBytes()->begin(), reader.afr->GetBytes()->end()), expected);
}

TEST_F(BackgroundJobsTest, AJobOfAComponentThatGoesIsStoppedAndJoined) {
    // A large file keeps the reader busy while its object is destroyed; nothing reports to the component after.
    const std::string big(8 * AsyncFileReader::chunkSize, 'x');
    ASSERT_TRUE(Files::write((folder / "big.bin").string(), big));
    for (int i = 0; i < 20; ++i) {
        auto& o = Engine::createObject("reader");
        auto& reader = o.addComponent<TestAsyncReader>();
        reader.filePath = "big.bin";
        step(0.04);
        o.destroy();
        step(0.04);
    }
    SUCCEED();
}

class WebDownloadTest : public GameTest {};

TEST_F(WebDownloadTest, ADownloadIsWrittenToItsFile) {
    startGame();
    auto& o = Engine::createObject("www");
    auto& www = o.addComponent<TestWWW>();
    // Any page of the server on this machine: a request without signature is answered with an error text.
    www.wwwPath = server().origin() + "/req.php?app_setting_get_list=1";
    ASSERT_TRUE(waitUntil([&] { return www.afw && www.afw->IsDone(); }, "the page downloaded and written"));
    auto text = Files::read(dataDir + "/TestFile.html");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Unknown"), std::string::npos) << *text;
}

} // namespace
} // namespace zq::test
