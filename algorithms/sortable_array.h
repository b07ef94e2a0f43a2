#ifndef SORTABLE_ARRAY_H
#define SORTABLE_ARRAY_H

// An array of a fixed number of elements in dynamic memory, read from a data file, written to a
// report file, and sorted in place by seven methods. Element is int or double.
//
// Failures end the program with a message on the console and these exit codes:
//   1 fewer than 2 elements asked for, 2 no memory for the elements,
//   3, 5 the data file cannot be opened or closed, 4 an element cannot be read,
//   6, 7 the report cannot be opened or written.
template<typename Element> class SortableArray {
public:
    explicit SortableArray(int count);
    ~SortableArray();
    SortableArray(const SortableArray&) = delete;
    SortableArray& operator=(const SortableArray&) = delete;

    // Reads count numbers, separated by white space, from data_file; the rest of it is ignored.
    void read_array(const char* data_file);
    // Writes a line end, the title, then the elements four to a line, each in 14 columns.
    // mode is CheckedFile::start_afresh or CheckedFile::to_append.
    void write_array(const char* report_file, int mode, const char* title);

    // Straight insertion with element 0 as the sentinel: sorts elements 1 to count - 1 only.
    void sort_by_insertion();
    void sort_by_selection();
    void sort_by_exchange();
    // Heap sort, the largest element at the root of the tree.
    void sort_by_tree();
    // Shell's method with the gaps halved each time.
    void sort_by_shell();
    // Hoare's quicksort with a stack of the segments still to be sorted.
    void quick_sort_iterative();
    // Hoare's quicksort calling itself for both parts.
    void quick_sort_recursive();

    // Direct access to the elements, for tests and timings that fill the array themselves.
    int size() const { return count; }
    Element& operator[](int index) { return items[index]; }
    const Element& operator[](int index) const { return items[index]; }

private:
    struct Segment {
        int left;
        int right;
    };

    void allocate(int count);
    void sift_down(int node, int last);
    void partition(int left, int right, int& i, int& j);
    void quick_sort_with(Segment* stack);
    void quick_sort_range(int left, int right);
    static void push_segment(int left, int right, Segment* stack, int& top);
    static void pop_segment(int& left, int& right, const Segment* stack, int& top);

    Element* items;
    int count;
};

#endif
