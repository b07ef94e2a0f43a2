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

    // The cost of each method is for n = count elements: comparisons and moves of elements.

    // Straight insertion with element 0 as the sentinel: sorts elements 1 to count - 1 only.
    // O(n^2) at worst (elements in falling order), O(n) on elements already in order.
    void sort_by_insertion();
    // Takes the largest of the unsorted part each time: n(n - 1)/2 comparisons on every input,
    // and one exchange a pass.
    void sort_by_selection();
    // Passes of neighbour exchanges until a pass exchanges nothing: O(n^2) at worst, O(n) (one
    // pass) on elements already in order.
    void sort_by_exchange();
    // Heap sort, the largest element at the root of the tree: O(n log n) on every input.
    void sort_by_tree();
    // Shell's method with the gaps halved each time: O(n^2) at worst (when n is a power of two,
    // the gaps never compare odd with even places before the last pass), far less on most inputs.
    void sort_by_shell();
    // Hoare's quicksort with a stack of the segments still to be sorted: O(n log n) on average,
    // O(n^2) on inputs whose middle element is again and again the smallest or the largest of its
    // segment. The stack holds at most floor(log2 n) + 1 segments.
    void quick_sort_iterative();
    // Hoare's quicksort calling itself for both parts: the same cost; the calls nest O(log n)
    // deep on average, but up to about n deep on such inputs.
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
