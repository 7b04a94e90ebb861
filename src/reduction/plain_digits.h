// Ticket items written as plain digits, read at once; any other item is read the lenient way by
// its reader.
#pragma once

#include <QByteArrayView>

namespace xylp {

// The value of an item written in plain digits, at most maxDigits of them (an empty item reads
// 0); false, leaving value alone, for any other item.
inline bool readPlainDigits(QByteArrayView item, qsizetype maxDigits, int* value)
{
    if (item.size() > maxDigits) return false;
    int v = 0;
    for (char c : item) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

}  // namespace xylp
