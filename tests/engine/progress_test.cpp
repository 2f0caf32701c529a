// Progress of a validation: bytes read against the file's size, capped at
// 98 until the run has ended.

#include <gtest/gtest.h>

#include "engine/progress.h"

TEST(Progress, FollowsBytesReadAndStopsAt98)
{
    struct Case {
        const char* name;
        qint64 bytesRead;
        qint64 fileSize;
        int percent;
    } cases[] = {
        {"a one-byte file is at 98 from the start", 1, 1, 98},
        {"the start alone is 0", 1, 100, 0},
        {"whole part of bytes read / size * 98", 51, 100, 49},  // 49.98
        {"three lines of 9 and their ends", 31, 100, 30},
        {"never beyond 98 while running", 300, 100, 98},
        {"an unknown size is 98", 5, 0, 98},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPercent(c.bytesRead, c.fileSize), c.percent) << c.name;
}
