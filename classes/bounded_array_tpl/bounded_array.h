#ifndef BOUNDED_ARRAY_H
#define BOUNDED_ARRAY_H

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <new>

// An array of a length fixed when it is made, whose subscript checks the index: a bad index
// ends the program with a message and exit status 1, and so does a failed allocation.

// Elements are written with the stream's own formats. A char is the character itself, and the
// null character is written as nothing, so a fresh char array prints as blank fields.
template<class T> void write_element(std::ostream& out, const T& value)
{
    out << value;
}

inline void write_element(std::ostream& out, char value)
{
    if (value == '\0')
        out << "";
    else
        out << value;
}

template<class T> class BoundedArray {
public:
    explicit BoundedArray(int count);
    ~BoundedArray();
    BoundedArray(const BoundedArray&) = delete;
    BoundedArray& operator=(const BoundedArray&) = delete;

    // The element at index; any index outside 0 .. length - 1 ends the program.
    T& operator[](int index);

    // The length, then the elements five to a line, each right-justified in 10 columns.
    void print_all() const;

private:
    T* data;
    int length;
};

template<class T> BoundedArray<T>::BoundedArray(int count) : data(nullptr), length(0)
{
    // No array has a negative number of elements, so such a count fails like a lack of memory.
    if (count >= 0)
        data = new (std::nothrow) T[count];
    if (!data) {
        std::cout << " The array in DM to place it was not possible " << std::endl;
        std::exit(1);
    }
    for (int i = 0; i < count; ++i)
        data[i] = T(0);
    length = count;
}

template<class T> BoundedArray<T>::~BoundedArray()
{
    if (data) {
        delete[] data;
        data = nullptr;
    }
}

template<class T> T& BoundedArray<T>::operator[](int index)
{
    if (index < 0 || index >= length) {
        std::cout << "Incorrect value of an index of a unit" << std::endl;
        std::exit(1);
    }
    return data[index];
}

template<class T> void BoundedArray<T>::print_all() const
{
    std::cout << " In total of units: " << length << ". Units:";
    for (int i = 0; i < length; ++i) {
        if (i % 5 == 0)
            std::cout << std::endl;
        std::cout << std::setw(10);
        write_element(std::cout, data[i]);
    }
    std::cout << std::endl;
}

#endif
