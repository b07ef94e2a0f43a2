#include "bounded_deque.h"

#include "checked_file.h"

#include <cstdlib>
#include <iostream>
#include <new>

// The message asks for a size above 1, so a single slot is refused as well, although the
// circular arithmetic would work with it.
BoundedDeque::BoundedDeque(unsigned count) : items(nullptr), right(0), left(0), capacity(0), size(0)
{
    if (count < 2) {
        std::cout << "\n Error 10. The size of queue should exceed 1 " << std::endl;
        std::exit(10);
    }
    items = new (std::nothrow) int[count];
    if (!items) {
        std::cout << "\n Error 20. Queue is not placed in dynamic of memory " << std::endl;
        std::exit(20);
    }
    for (unsigned i = 0; i < count; ++i)
        items[i] = 0;
    capacity = count;
    // So the first element added on the right lands in slot 0, the first on the left in the last slot.
    right = count - 1;
    left = count - 1;
}

BoundedDeque::~BoundedDeque()
{
    delete[] items;
}

unsigned BoundedDeque::step_right(unsigned index) const
{
    return (index + 1) % capacity;
}

// From slot 0 the step wraps to the last slot, so the unsigned index never goes below zero.
unsigned BoundedDeque::step_left(unsigned index) const
{
    return index == 0 ? capacity - 1 : index - 1;
}

// Fullness is told by size alone: a full queue and an empty one have the same pointers.
bool BoundedDeque::push_right(const int& value)
{
    if (size >= capacity)
        return false;
    right = step_right(right);
    items[right] = value;
    ++size;
    return true;
}

bool BoundedDeque::push_left(const int& value)
{
    if (size >= capacity)
        return false;
    items[left] = value;
    left = step_left(left);
    ++size;
    return true;
}

bool BoundedDeque::pop_left(int& value)
{
    if (size == 0)
        return false;
    left = step_right(left);
    value = items[left];
    --size;
    return true;
}

bool BoundedDeque::pop_right(int& value)
{
    if (size == 0)
        return false;
    value = items[right];
    right = step_left(right);
    --size;
    return true;
}

void BoundedDeque::print_from_right(const char* report_file, int mode, const char* title) const
{
    CheckedFile report;
    report.open_checked(report_file, mode, 60);
    report << title << std::endl;
    if (size == 0)
        report << "Предупреждение 70. Очередь пуста " << std::endl;
    unsigned slot = right;
    for (unsigned n = 0; n < size; ++n) {
        report << items[slot] << std::endl;
        slot = step_left(slot);
    }
    report.close_checked(report_file, 80);
}

void BoundedDeque::print_from_left(const char* report_file, int mode, const char* title) const
{
    CheckedFile report;
    report.open_checked(report_file, mode, 30);
    report << title << std::endl;
    if (size == 0)
        report << "Предупреждение 40. Очередь пуста " << std::endl;
    unsigned slot = step_right(left);
    for (unsigned n = 0; n < size; ++n) {
        report << items[slot] << std::endl;
        slot = step_right(slot);
    }
    report << std::endl;
    report.close_checked(report_file, 50);
}
