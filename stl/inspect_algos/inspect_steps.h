#ifndef INSPECT_STEPS_H
#define INSPECT_STEPS_H

#include <vector>

// The remainder has the sign of the value, so -3 is odd too.
bool odd(int value);

// Runs every algorithm over v and v1 in turn and prints what it finds: value is the one that
// find and count look for.
void inspect(const std::vector<int>& v, const std::vector<int>& v1, int value);

#endif
