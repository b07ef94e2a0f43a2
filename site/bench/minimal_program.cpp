// The least program there is, built as a page module as the programs are: the floor against
// which the benchmark times a program's page.
int main()
{
    return 0;
}
