// Reading the custom pass count that the user typed (or pasted) into a settings dialog.
#pragma once

// The largest custom count. Each pass rewrites the whole file through a temporary file, and the
// same count must be typed again to decrypt: a thousand passes take seconds on a small file and
// still far exceed the named strengths, while a larger count buys nothing but a job of hours.
constexpr int kMaxPassCount = 1000;

// True when text is a whole number from 1 to kMaxPassCount, digits only, with surrounding spaces
// allowed; then *count holds it. Anything else (blank, signs, a point, trailing junk, a number out
// of range) is false and leaves *count alone.
bool ReadPassCount(const char* text, int* count);
