// substitute_algos: replace_copy_if copies one vector into another, replacing by a rule.
//
// Every element of v1 lands at the same position of v2; those between 30 and 70 (both bounds
// excluded) land as 5.

#include <algorithm>
#include <iostream>
#include <vector>

bool between_30_and_70(int value)
{
    return value > 30 && value < 70;
}

void list(const std::vector<int>& v)
{
    for (std::vector<int>::size_type i = 0; i < v.size(); ++i)
        std::cout << v[i] << " ";
}

int main()
{
    std::vector<int> v1;
    for (int i = 1; i <= 9; ++i)
        v1.push_back(i * 10);
    std::vector<int> v2(9, 0);

    std::cout << "v1: ";
    list(v1);
    std::cout << std::endl << "v2: ";
    list(v2);
    std::cout << std::endl << std::endl;

    int replacement = 5;
    std::replace_copy_if(v1.begin(), v1.end(), v2.begin(), between_30_and_70, replacement);

    std::cout << " После копирования вектора v1 в вектор v2\nс заменой значений больше 30 и меньше 70 на "
                 "\nзначение 5 ( replace_copy_if )"
              << std::endl
              << "v1:";
    list(v1);
    std::cout << std::endl << "v2:";
    list(v2);
    std::cout << std::endl << std::endl;
    return 0;
}
