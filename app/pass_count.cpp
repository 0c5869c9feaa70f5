// Parsed by hand: GetDlgItemInt reads blank or junk as 0 and lets large or signed numbers wrap.
#include "app/pass_count.h"

bool ReadPassCount(const char* text, int* count)
{
    const char* at = text;
    while (*at == ' ')
        ++at;
    if (*at < '0' || *at > '9')
        return false;
    int value = 0;
    while (*at >= '0' && *at <= '9') {
        value = value * 10 + (*at - '0');
        if (value > kMaxPassCount)
            return false;  // before it can overflow
        ++at;
    }
    while (*at == ' ')
        ++at;
    if (*at != '\0' || value < 1)
        return false;
    *count = value;
    return true;
}
