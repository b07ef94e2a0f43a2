#ifndef BOUNDED_DEQUE_H
#define BOUNDED_DEQUE_H

// A double-ended queue of ints whose capacity is fixed when it is made, kept in a circular
// array. The elements occupy the size slots that follow left going right, round the end of
// the array, the last of them being right. Every operation reports success as a bool and a
// refused one changes nothing.
//
// Failures end the program with a numbered message on the console: 10 a capacity below 2,
// 20 no memory for the slots, 30 to 80 the report cannot be opened or written.
class BoundedDeque {
public:
    explicit BoundedDeque(unsigned count);
    ~BoundedDeque();
    BoundedDeque(const BoundedDeque&) = delete;
    BoundedDeque& operator=(const BoundedDeque&) = delete;

    bool push_right(const int& value);
    bool push_left(const int& value);
    // Both leave value unchanged when the queue is empty.
    bool pop_left(int& value);
    bool pop_right(int& value);

    // Write the title and the elements, one a line, from the right end to the left end, or
    // from the left end to the right end; print_from_left closes its block with an empty line.
    // mode is CheckedFile::start_afresh or CheckedFile::to_append.
    void print_from_right(const char* report_file, int mode, const char* title) const;
    void print_from_left(const char* report_file, int mode, const char* title) const;

private:
    unsigned step_right(unsigned index) const;
    unsigned step_left(unsigned index) const;

    int* items;
    unsigned right;
    unsigned left;
    unsigned capacity;
    unsigned size;
};

#endif
