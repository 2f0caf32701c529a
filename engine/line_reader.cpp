/*
 * Splits a data file into numbered lines through a read buffer of kReadChunk bytes. open resets
 * all state and must come before any read. readBlock calls readLine until the block holds maxLines
 * lines or the lines run out, and readLine calls fill whenever the buffer is spent. Once ended_ is
 * set, fill returns false, and so does every later readBlock.
 */
#include "engine/line_reader.h"

#include <cstring>

#include "engine/data_file.h"

namespace {

constexpr int kReadChunk = 256 * 1024;

}  // namespace

bool LineReader::open(const QString& path, const DataFileMaker& makeFile)
{
    file_ = makeFile ? makeFile() : std::make_unique<QFile>();
    buffer_.resize(kReadChunk);
    position_ = filled_ = 0;
    ended_ = false;
    nextLineNumber_ = 1;
    errorText_.clear();
    failed_ = false;
    return openRegularFile(path, *file_, errorText_);
}

bool LineReader::fill()
{
    // The buffer is emptied before ended_ is tested, so a call after the end still leaves nothing
    // to read.
    position_ = 0;
    filled_ = 0;
    if (ended_)
        return false;
    // A count of 0 is the end of the file, and a negative count is a failure recorded in failed_
    // and errorText_.
    const qint64 got = file_->read(buffer_.data(), buffer_.size());
    if (got <= 0) {
        ended_ = true;
        if (got < 0) {
            failed_ = true;
            errorText_ = file_->errorString();
        }
        return false;
    }
    filled_ = int(got);
    return true;
}

bool LineReader::readLine(LineBlock& block)
{
    LineSpan span;
    span.offset = int(block.text.size());
    qint64 length = 0;       // bytes of the line in the file, line end excluded
    bool sawLineEnd = false;
    bool any = false;
    for (;;) {
        if (position_ >= filled_ && !fill())
            break;
        any = true;
        const char* start = buffer_.constData() + position_;
        const int available = filled_ - position_;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', size_t(available)));
        const int take = newline ? int(newline - start) : available;
        // Once room reaches 0, the rest of the line is still scanned and counted in length but not
        // stored. A 70000-byte line keeps 65536 bytes, with length 70000, tooLong true and
        // readLength 70001.
        const qint64 room = kMaxLineBytes - length;
        if (room > 0)
            block.text.append(start, int(qMin<qint64>(take, room)));
        length += take;
        position_ += take;
        if (newline) {
            ++position_;
            sawLineEnd = true;
            break;
        }
    }
    if (!any)
        return false;

    // tooLong is fixed before any "\r" is dropped, and a too-long line drops none, since its last
    // stored byte is not the one before its line end.
    span.tooLong = length > kMaxLineBytes;
    span.size = int(block.text.size()) - span.offset;
    // A "\r" right before the line end belongs to the line end.
    if (sawLineEnd && !span.tooLong && span.size > 0 && block.text.at(block.text.size() - 1) == '\r') {
        block.text.chop(1);
        --span.size;
        --length;
    }
    span.readLength = length + (sawLineEnd ? 1 : 0);
    // A zero byte cuts the line there, its line end included.
    const char* text = block.text.constData() + span.offset;
    if (const void* nul = std::memchr(text, '\0', size_t(span.size))) {
        span.size = int(static_cast<const char*>(nul) - text);
        // The bytes after the zero and the line end stop counting: "ab\0cd\n" gives size 2 and
        // readLength 2.
        span.readLength = span.size;
        span.tooLong = false;
        block.text.truncate(span.offset + span.size);
    }
    // Only a line whose first byte is zero gets here, since an empty line still counts 1 for its
    // "\n".
    if (span.readLength == 0) {
        // A line cut to nothing ends the file.
        block.text.truncate(span.offset);
        ended_ = true;
        position_ = filled_;
        return false;
    }
    block.lines.push_back(span);
    return true;
}

bool LineReader::readBlock(LineBlock& block, int maxLines)
{
    block.clear();
    block.firstLineNumber = nextLineNumber_;
    while (int(block.lines.size()) < maxLines && readLine(block)) {
    }
    nextLineNumber_ += qint64(block.lines.size());
    return !block.lines.empty();
}
