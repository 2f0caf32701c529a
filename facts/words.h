#pragma once
// A name or a sentence in the two languages of the people who prepare the
// data files.

#include <QString>

struct Words {
    QString spanish;
    QString english;
};
