// binder_flags: mem_fun_ref turns a member function into a predicate for count_if.
//
// The predicate calls GetValue on each element it is given by reference, so count_if counts
// the elements whose flag is set.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>
#include <vector>

class Flag {
public:
    Flag(bool value) : Value(value) { }
    bool GetValue() { return Value; }

private:
    bool Value;
};

int main()
{
    std::vector<Flag> arr(10, Flag(true));

    std::ptrdiff_t count = std::count_if(arr.begin(), arr.end(), std::mem_fun_ref(&Flag::GetValue));

    std::cout << "В векторе arr( 10 ) элементов со значением " << std::endl
              << "поля элемента Value=true: " << count << std::endl
              << std::endl;
    return 0;
}
