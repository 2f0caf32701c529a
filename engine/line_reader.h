#pragma once
// Reads a data file as lines of bytes, in blocks, the way the validation
// sees them: a line ends at "\n" (a "\r" right before it is dropped), a
// zero byte cuts the line, a line cut to nothing ends the file, and a line
// longer than kMaxLineBytes keeps only its first kMaxLineBytes bytes in
// memory (the rest is skipped and the line is marked as too long). Memory
// stays bounded whatever the file holds.
//
// Used by one thread at a time.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

#include "engine/data_file.h"

// Far more than the longest line of any structure (a few hundred bytes),
// yet small enough that a file without line ends costs no memory.
constexpr int kMaxLineBytes = 64 * 1024;

struct LineSpan {
    int offset = 0;             // into LineBlock::text
    int size = 0;               // bytes of the line's text, line end excluded
    qint64 readLength = 0;      // characters the line counts for progress: its
                                // text and its line end, as far as a zero byte
                                // allows
    bool tooLong = false;       // the file's line was longer than kMaxLineBytes
};

// A run of consecutive lines of one file.
struct LineBlock {
    qint64 firstLineNumber = 1;  // number of lines[0], counting from 1
    QByteArray text;             // the lines' texts, one after another
    std::vector<LineSpan> lines;

    // Empties the block, keeping its memory for the next lines.
    void clear()
    {
        text.truncate(0);
        lines.clear();
    }
};

class LineReader {
public:
    // Opens the regular file at `path` for reading, through a file that
    // `makeFile` makes (a plain one when it is empty); false when it cannot
    // be opened or is no regular file (errorText() says why).
    bool open(const QString& path, const DataFileMaker& makeFile = DataFileMaker());
    void close() { file_->close(); }
    const QString& errorText() const { return errorText_; }

    // Fills `block` (cleared first) with up to `maxLines` lines, numbered on
    // from the lines read before. False when the file has no more lines: at
    // its end, at a line that a zero byte cuts to nothing, or at a read
    // that failed (failed() tells).
    bool readBlock(LineBlock& block, int maxLines);
    // True once a read of the file has failed: the lines read before it are
    // not the whole file.
    bool failed() const { return failed_; }

private:
    // Refills the read buffer; false at the end of the file.
    bool fill();
    // Reads one line into `block`; false at the end.
    bool readLine(LineBlock& block);

    std::unique_ptr<QFile> file_ = std::make_unique<QFile>();
    QString errorText_;
    bool failed_ = false;
    QByteArray buffer_;
    int position_ = 0;  // next unread byte of buffer_
    int filled_ = 0;    // bytes of buffer_ holding data
    bool ended_ = false;
    qint64 nextLineNumber_ = 1;
};
