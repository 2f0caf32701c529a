#pragma once
// The length format of a column ("lo" of a column definition), parsed once
// per request into numbers so that the per-line check is arithmetic only.
//
// Forms (N, M runs of digits; "&" = at most):
//   "0"       kind 0  any value
//   N         kind 1  exactly N characters
//   &N        kind 2  at most N characters
//   N.M       kind 3  N integer digits, M decimals
//   &N.M      kind 4  at most N integer digits, M decimals
//   &N.&M     kind 5  at most N integer digits, at most M decimals
//   N.&M      kind 6  N integer digits, at most M decimals
//   N-M       kind 7  between N and M characters (N < M)

#include <QString>

struct LengthSpec {
    QString text;  // the "lo" text, trimmed
    int kind = -1;
    int len = 0;
    int dec = 0;
    int min = 0;
    int max = 0;

    // Stores the trimmed text and recognises its form; false when the text
    // is empty, has no known form, or is a range whose bounds are not rising.
    bool parse(const QString& source);
    // Whether a value of this many characters (and, for the decimal forms,
    // this placement of the first ".") satisfies the format.
    bool matches(const QString& value) const;
};
