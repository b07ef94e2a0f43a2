// instance_tally: a static data member that counts the objects of its class.
//
// There is one created for the whole class, not one per object, and it exists before any
// object does: main reads it through the static member function with no object at hand. Each
// new object takes the next count as its serial number, so the numbers start at 1.

#include <cstdio>
#include <cstring>

class NumberedString {
public:
    explicit NumberedString(const char* message)
        : text(message), length(static_cast<int>(std::strlen(message))), number(++created)
    {
    }

    static int created_count() { return created; }

    void show() const
    {
        std::printf(
            "\n I - string! My datas:\n My personal number %d\n My message %s\n Length of the message %d "
            "characters \n",
            number, text, length);
    }

private:
    const char* text; // the caller's message, not a copy
    int length;
    int number;
    static int created; // never decreases: no destructor of its own counts down
};

// The one definition of the static member, which every object shares.
int NumberedString::created = 0;

int main()
{
    std::printf("\n In total is created of strings(lines) - %d", NumberedString::created_count());
    NumberedString first("\n Hi!");
    NumberedString second("\n OOP - excellent(different) tool!");
    NumberedString third("\n We know how to consider(count) ourselves!");
    std::printf("\n In total is created of strings(lines) - %d", NumberedString::created_count());
    first.show();
    second.show();
    third.show();
    return 0;
}
