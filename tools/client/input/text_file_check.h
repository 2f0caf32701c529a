#pragma once
// A data file must be text: lines of fields separated by "|". A spreadsheet,
// a compressed file or an image sent by mistake would be read as lines of
// noise (and the service stops reading a line at a NUL byte), so the client
// looks at the file's first block and refuses a file that is not text.

#include <QByteArray>
#include <QString>

// The first bytes of a file that the check looks at.
constexpr int kTextCheckBytes = 64 * 1024;

struct TextCheck {
    bool text = true;
    qint64 firstNul = -1;   // offset of the first NUL byte, -1 when none
    int controlBytes = 0;   // control characters that no text holds
    int looked = 0;         // bytes looked at
};

// Looks at `block`: not text when it holds a NUL byte or when more than one
// byte in twenty is a control character (below 0x20 or DEL; tab, line ends,
// form and vertical feed and the old DOS end-of-file mark are text). Bytes
// from 0x80 up are letters and signs in Latin-1, UTF-8 and Windows' code
// page alike; random bytes hold about one control character in nine.
TextCheck checkTextBlock(const QByteArray& block);

// checkTextBlock on the first kTextCheckBytes of the file at `path`; a file
// that cannot be read counts as text here (reading it fails later, with
// its own message).
TextCheck checkTextFile(const QString& path);

// Why the file at `path` is refused, for the message of the client.
QString notTextMessage(const QString& path, const TextCheck& check);
