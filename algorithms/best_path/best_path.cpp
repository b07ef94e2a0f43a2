// best_path: the best path between two vertices of a weighted graph.
//
// Reads graph.dat (start, finish, then three numbers per edge: two ends and a weight),
// describes the graph in graph.out, finds the path of least total weight by a depth-first
// label-correcting search, and appends the path's vertices to graph.out. Edges can be
// travelled both ways. A failure prints a numbered message and ends with that number.

#include "checked_file.h"
#include "input/bounded_number.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <new>

struct Edge {
    int vertex1;
    int vertex2;
    float weight;
};

struct VertexMark {
    int reached; // 1 once some path from the start is known
    int previous; // where the best known path enters; -1 at the start
    float distance; // total weight of the best known path
};

class Graph {
public:
    Graph(int vertex_count, int edge_count);
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    void read_graph(const char* data_file);
    void write_graph(const char* report_file, int mode, const char* title);
    void find_best_path();
    void write_path(const char* report_file, int mode, const char* title);

private:
    void scan_from(int vertex);
    void relax(int from, int edge_index, int to);
    bool is_vertex(int number) const { return number >= 0 && number < vertex_count; }

    VertexMark* marks;
    int edge_end1;
    int edge_end2;
    int vertex_count;
    int edge_count;
    int start;
    int finish;
    Edge* edges;
};

namespace {

// Prints a numbered failure on the console and ends the program with that number.
[[noreturn]] void fail(int error_code, const char* message, const char* file_name = nullptr)
{
    std::cout << message;
    if (file_name)
        std::cout << ' ' << file_name;
    std::cout << std::endl;
    std::exit(error_code);
}

} // namespace

Graph::Graph(int vertex_count, int edge_count)
    : marks(nullptr), edge_end1(0), edge_end2(0), vertex_count(0), edge_count(0), start(0), finish(0),
      edges(nullptr)
{
    if (vertex_count < 2)
        fail(10, "\n Error 10. In the graph there should be 2 or more top ");
    if (edge_count < 1)
        fail(20, "\n Error 20. In the graph there should be 1 or more edges ");
    edges = new (std::nothrow) Edge[edge_count];
    if (!edges)
        fail(30, "\n Error 30. The information on edges of a graph was not placed in dynamic memory ");
    marks = new (std::nothrow) VertexMark[vertex_count];
    if (!marks)
        fail(40, "\n Error 40. The information on the best path was not placed in dynamic memory ");
    for (int i = 0; i < edge_count; ++i)
        edges[i] = {0, 0, 0};
    for (int v = 0; v < vertex_count; ++v)
        marks[v] = {0, 0, 0}; // a zero distance is what the start vertex keeps
    this->vertex_count = vertex_count;
    this->edge_count = edge_count;
}

Graph::~Graph()
{
    if (edges) {
        delete[] edges;
        edges = nullptr;
    }
    if (marks) {
        delete[] marks;
        marks = nullptr;
    }
}

// Vertex numbers index the marks, and a negative weight would let the search run for ever,
// so a file with either is refused before anything is searched or written.
void Graph::read_graph(const char* data_file)
{
    CheckedFile data;
    data.open_checked(data_file, CheckedFile::to_read, 50);
    data >> bounded(start) >> bounded(finish);
    if (data.fail() || !is_vertex(start) || !is_vertex(finish))
        fail(60, "\n Error 60. A read error from the file", data_file);
    for (int i = 0; i < edge_count; ++i) {
        Edge& edge = edges[i];
        data >> bounded(edge.vertex1) >> bounded(edge.vertex2) >> bounded(edge.weight);
        if (data.fail() || !is_vertex(edge.vertex1) || !is_vertex(edge.vertex2) || edge.weight < 0)
            fail(70, "\n Error 70. A read error from the file", data_file);
    }
    data.close_checked(data_file, 80);
}

void Graph::write_graph(const char* report_file, int mode, const char* title)
{
    CheckedFile report;
    report.open_checked(report_file, mode, 90);
    report << title << std::endl;
    report << "      Число вершин графа: " << vertex_count << ", число ребер: " << edge_count << std::endl
           << std::endl;
    report << " Индекс ребра   1 вершина    2 вершина \t  Вес ребра ";
    for (int i = 0; i < edge_count; ++i) {
        report << std::endl
               << std::setw(8) << i << std::setw(13) << edges[i].vertex1 << std::setw(13) << edges[i].vertex2
               << std::setw(13) << edges[i].weight;
    }
    report.close_checked(report_file, 100);
}

void Graph::find_best_path()
{
    marks[start].reached = 1;
    marks[start].previous = -1;
    scan_from(start);
}

// Tries every edge at vertex in edge-number order; the search never goes beyond the finish.
void Graph::scan_from(int vertex)
{
    if (vertex == finish)
        return;
    for (int i = 0; i < edge_count; ++i) {
        // The nested search overwrites both ends, so they are reloaded for every edge.
        edge_end1 = edges[i].vertex1;
        edge_end2 = edges[i].vertex2;
        if (edge_end1 == vertex)
            relax(edge_end1, i, edge_end2);
        else if (edge_end2 == vertex)
            relax(edge_end2, i, edge_end1);
    }
}

// Re-marks to when the edge lowers its distance, and searches on from it at once.
// An equal distance changes nothing, so the path found first is kept.
void Graph::relax(int from, int edge_index, int to)
{
    float candidate = marks[from].distance + edges[edge_index].weight;
    if (marks[to].reached == 0) {
        marks[to].reached = 1;
        marks[to].distance = candidate;
    } else if (marks[to].distance > candidate) {
        marks[to].distance = candidate;
    } else {
        return;
    }
    marks[to].previous = from;
    scan_from(to);
}

void Graph::write_path(const char* report_file, int mode, const char* title)
{
    CheckedFile report;
    report.open_checked(report_file, mode, 110);
    if (marks[finish].reached == 0)
        fail(120, "\n Error 120. The required path does not exist ");

    // Turn the chain of predecessors round, so that it leads from the start to the finish.
    int after = -1;
    for (int v = finish; v != -1;) {
        int before = marks[v].previous;
        marks[v].previous = after;
        after = v;
        v = before;
    }

    report << title
           << "\n Оптимальный путь от старта до финиша проходит через \nследующие вершины (первая вершина "
              "списка - старт,\nпоследняя - финиш пути):"
           << std::endl;
    int n = 0;
    for (int v = start; v != -1; v = marks[v].previous) {
        if (n % 4 == 0)
            report << std::endl;
        ++n;
        report << std::setw(12) << v;
    }
    report.close_checked(report_file, 130);
}

int main()
{
    Graph graph(5, 6);
    graph.read_graph("graph.dat");
    graph.write_graph("graph.out", CheckedFile::start_afresh, "                ИНФОРМАЦИЯ О ГРАФЕ \n");
    graph.find_best_path();
    graph.write_path("graph.out", CheckedFile::to_append, "\n\n\t\t\tРЕЗУЛЬТАТЫ РАБОТЫ ПРОГРАММЫ \n");
    return 0;
}
