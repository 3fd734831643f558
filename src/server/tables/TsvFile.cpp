/*
 * Turns a tab-separated file into rows held in memory and converts their cells on request. read()
 * is the way in: it takes the first line that is neither empty nor a comment as the header, then
 * holds every later row to that width, which is what lets text() index a row without a check of
 * its own. The typed getters all go through text() and column(), and errors end in a TableError.
 */
#include "server/tables/TsvFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace zq::server {

namespace {
// Empty fields are kept: "a", two tabs and "b" give three fields, and a trailing tab gives an
// empty last one. The result has at least one field, so read() can take empty columns_ to mean
// that no header has been seen.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : " ") + n;
    return s;
}
} // namespace

TsvFile TsvFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError(path + ": cannot be read");
    TsvFile file;
    file.path_ = path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so that reported numbers match the file as an editor
        // shows it.
        ++number;
        // The file is opened in binary, so a CR before the line feed is still there and would
        // otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fields = splitTabs(line);
        if (file.columns_.empty()) {
            file.columns_ = fields;
            file.headerLine_ = number;
            continue;
        }
        if (fields.size() != file.columns_.size())
            file.fail(number, "has " + std::to_string(fields.size()) + " fields, the header names " +
                                  std::to_string(file.columns_.size()));
        file.rows_.push_back({number, std::move(fields)});
    }
    if (file.columns_.empty()) throw TableError(path + ": has no header row");
    return file;
}

void TsvFile::expectColumns(const std::vector<std::string>& names) const {
    if (columns_ != names)
        fail(headerLine_, "columns must be: " + joined(names) + " (found: " + joined(columns_) + ")");
}

void TsvFile::expectRows() const {
    if (rows_.empty()) failFile("the table is empty");
}

int TsvFile::column(const std::string& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == name) return static_cast<int>(i);
    fail(headerLine_, "has no column \"" + name + "\"");
}

const std::string& TsvFile::text(const Row& row, const std::string& name) const {
    return row.fields[static_cast<size_t>(column(name))];
}

int64_t TsvFile::integer(const Row& row, const std::string& name) const {
    const std::string& s = text(row, name);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing stops at the first foreign character, so "12a" yields 12 with end short of the text;
    // the last test rejects it. A number too large for 64 bits is reported through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        fail(row, name + " must be a whole number, not \"" + s + "\"");
    return value;
}

int TsvFile::integer32(const Row& row, const std::string& name) const {
    int64_t v = integer(row, name);
    if (v < INT32_MIN || v > INT32_MAX) fail(row, name + " is out of range");
    return static_cast<int>(v);
}

double TsvFile::number(const Row& row, const std::string& name) const {
    const std::string& s = text(row, name);
    std::istringstream in(s);
    // The classic locale keeps "." as the decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reaching the end of the text proves that nothing follows the number: "1.5x" stops at the x
    // and fails.
    if (s.empty() || in.fail() || !in.eof()) fail(row, name + " must be a number, not \"" + s + "\"");
    return value;
}

void TsvFile::fail(const Row& row, const std::string& message) const {
    fail(row.line, message);
}

void TsvFile::failFile(const std::string& message) const {
    throw TableError(path_ + ": " + message);
}

void TsvFile::fail(int line, const std::string& message) const {
    throw TableError(path_ + ":" + std::to_string(line) + ": " + message);
}

} // namespace zq::server
