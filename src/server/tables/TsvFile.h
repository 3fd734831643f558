#pragma once
// The readable form of the server's tables: tab-separated columns under a header row that names them (with
// their units), "#" lines for comments. Every reading error names the file and the line.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq::server {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TsvFile {
public:
    struct Row {
        int line = 0;
        std::vector<std::string> fields;
    };

    // Reads and splits the file; throws TableError when it is missing, has no header or a row has another
    // number of fields than the header.
    static TsvFile read(const std::string& path);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }

    // Throws unless the header is exactly these columns, in this order.
    void expectColumns(const std::vector<std::string>& names) const;
    // Throws unless the file has at least one row.
    void expectRows() const;
    int column(const std::string& name) const; // throws when absent

    const std::string& text(const Row& row, const std::string& column) const;
    // A whole decimal number; throws with file and line otherwise.
    int64_t integer(const Row& row, const std::string& column) const;
    int integer32(const Row& row, const std::string& column) const;
    double number(const Row& row, const std::string& column) const;

    // "file:line: message"
    [[noreturn]] void fail(const Row& row, const std::string& message) const;
    [[noreturn]] void fail(int line, const std::string& message) const;
    // "file: message", for what concerns the whole file.
    [[noreturn]] void failFile(const std::string& message) const;

private:
    std::string path_;
    int headerLine_ = 0;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
};

} // namespace zq::server
