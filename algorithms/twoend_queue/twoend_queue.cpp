// twoend_queue: a bounded double-ended queue of ints in a circular array, and its test.
//
// Takes from both ends of an empty queue of capacity 4, then adds 3 and 4 on the right and
// 2, 1 and 0 on the left (the last is refused: the queue is full) and takes one element from
// the left. Every refusal becomes a numbered warning in twoend_queue.out, and the queue's
// state is listed from both ends after each test. Nothing is read; the console stays silent
// unless something fails.

#include "bounded_deque.h"
#include "checked_file.h"

#include <ostream>

namespace {

const char* const report_file = "twoend_queue.out";

void show_queue(const BoundedDeque& queue, const char* right_title, const char* left_title)
{
    queue.print_from_right(report_file, CheckedFile::to_append, right_title);
    queue.print_from_left(report_file, CheckedFile::to_append, left_title);
}

} // namespace

int main()
{
    BoundedDeque queue(4);
    CheckedFile report;
    int value = 0;

    report.open_checked(report_file, CheckedFile::start_afresh, 90);
    report << "Тестирование работы с пустой очередью" << std::endl << std::endl;
    if (queue.pop_left(value))
        report << " Из левого конца очереди извлечен элемент со значением " << value << std::endl;
    else
        report
            << "Предупреждение 100. Очередь пуста - извлечение элемента \n из ее левого конца не выполнено "
            << std::endl;
    if (queue.pop_right(value))
        report << " Из правого конца очереди извлечен элемент со значением " << value << std::endl;
    else
        report
            << "Предупреждение 110. Очередь пуста - извлечение элемента \n из ее правого конца не выполнено "
            << std::endl;
    report.close_checked(report_file, 120);
    show_queue(queue, "Состояние очереди (используется правый указатель):",
        "Состояние очереди (используется левый указатель):");

    report.open_checked(report_file, CheckedFile::to_append, 130);
    report << "Тестирование работы с не пустой очередью" << std::endl << std::endl;
    for (int added : {3, 4}) {
        if (!queue.push_right(added))
            report
                << "Предупреждение 140. Очередь заполнена - добавление \n элемента в правый конец очереди не "
                   "выполнено "
                << std::endl;
    }
    for (int added : {2, 1, 0}) {
        if (!queue.push_left(added))
            report
                << "Предупреждение 150. Очередь заполнена - добавление \n элемента в левый конец очереди не "
                   "выполнено "
                << std::endl;
    }
    if (queue.pop_left(value))
        report << "Из левого конца очереди извлечен элемент со значением " << value << std::endl;
    else
        report
            << "Предупреждение 160. Очередь пуста - извлечение элемента \n из ее левого конца не выполнено "
            << std::endl;
    report.close_checked(report_file, 170);
    show_queue(queue,
        "Занесли справа 3, 4, слева 2, 1, 0, извлекли один \n элемент слева (размер очереди 4 элемента).\n"
        "Состояние очереди (используется правый указатель):",
        " Состояние очереди (используется левый указатель):");
    return 0;
}
