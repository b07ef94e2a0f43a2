// befriended_fn: a class that lets chosen functions of others reach its private member.
//
// Holder keeps x private and names its friends itself: friendship is granted, never taken. Each
// of the three functions that assign x is befriended in a different one of the three forms the
// language has, so the program shows them side by side: a free function, a single member
// function of another class, and a whole class, all of whose member functions get the access.
// main is no friend: it sets x through the constructor and reads it through a public function.

#include <cstdio>

class Holder;

class Agent {
public:
    void set_to_9(Holder& holder);
};

class Holder {
public:
    explicit Holder(int value) : x(value) { }
    int get_x() const { return x; }

private:
    int x;

    friend void set_to_7(Holder& holder); // a free function
    friend void Agent::set_to_9(Holder& holder); // one member function of Agent, no other
    friend class Adjuster; // every member function of Adjuster
};

void set_to_7(Holder& holder)
{
    holder.x = 7;
}

// Defined after Holder, since it needs to see x; the friend declaration needs Agent defined first.
void Agent::set_to_9(Holder& holder)
{
    holder.x = 9;
}

class Adjuster {
public:
    void set_to_11(Holder& holder) { holder.x = 11; }
};

int main()
{
    Holder c1(5);
    std::printf("c1.x=%i \n", c1.get_x());
    set_to_7(c1);
    std::printf("c1.x=%i \n", c1.get_x());
    Agent agent;
    agent.set_to_9(c1);
    std::printf("c1.x=%i \n", c1.get_x());
    Adjuster adjuster;
    adjuster.set_to_11(c1);
    std::printf("c1.x=%i \n", c1.get_x());
    return 0;
}
