// draw_forms: pictures of every form of the two windowed programs as Windows shows them, for
// the documentation.
//
//   draw_forms OUTPUT_FOLDER
//
// Starts each program in a scratch folder, opens its forms one by one with real clicks, as a
// person would, and copies each form from the screen, frame included, into a 24-bit bitmap,
// PROGRAM_FORM_windows.bmp. The forms are as they are when they first appear: empty fields, no
// record shown. ./demos screenshots --windows runs it on a virtual display and turns the bitmaps
// into PNG files.

#include "window_driver.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace window_driver;

// The pointer rests in the screen's far corner, away from every form, while a form is copied.
void park_pointer()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// Copies the window's place on the screen into a bottom-up 24-bit bitmap file.
void save_picture(HWND window, const fs::path& file)
{
    park_pointer();
    settle(); // the form paints itself, and the pointer leaves it
    RECT place {};
    GetWindowRect(window, &place);
    int width = place.right - place.left;
    int height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    SelectObject(copy, previous);

    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    int row_bytes = (width * 3 + 3) / 4 * 4;
    std::vector<char> pixels(static_cast<std::size_t>(row_bytes) * height);
    GetDIBits(copy, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file_header {};
    file_header.bfType = 0x4D42; // "BM"
    file_header.bfOffBits = sizeof file_header + sizeof header;
    file_header.bfSize = file_header.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file_header), sizeof file_header);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Form1, then Form2 over it, Form3 for a named file, Form4, and Form5 for the first task.
void draw_press_register(const fs::path& scratch, const fs::path& output)
{
    Program program(PRESS_REGISTER_EXE, scratch);
    Form form1(wait_for_window(program, L"Тема 15"), 96);
    save_picture(form1.handle(), output / "press_register_Form1_windows.bmp");
    form1.click({40, 16, 137, 25});
    Form form2(wait_for_window(program, L"Имя файла"), 120);
    save_picture(form2.handle(), output / "press_register_Form2_windows.bmp");
    form2.click({20, 20, 158, 21});
    type(L"register.dat");
    form2.click({20, 59, 70, 31});
    wait_until([&] { return !form2.visible(); });
    form1.click({40, 56, 137, 25});
    Form form3(wait_for_window(program, L"Добавление записей"), 120);
    save_picture(form3.handle(), output / "press_register_Form3_windows.bmp");
    form3.click({167, 187, 93, 31});
    wait_until([&] { return form1.visible(); });
    form1.click({40, 96, 137, 25});
    Form form4(wait_for_window(program, L"Поисковые задачи"), 120);
    save_picture(form4.handle(), output / "press_register_Form4_windows.bmp");
    form4.click({20, 30, 405, 30});
    Form form5(wait_for_window(program, L"Поиск записей"), 120);
    save_picture(form5.handle(), output / "press_register_Form5_windows.bmp");
}

void draw_shape_canvas(const fs::path& scratch, const fs::path& output)
{
    Program program(SHAPE_CANVAS_EXE, scratch);
    save_picture(wait_for_window(program, L"graph.red."), output / "shape_canvas_MainForm_windows.bmp");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: draw_forms OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    try {
        fs::path output = fs::absolute(argv[1]);
        fs::path scratch = output / "scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        draw_press_register(scratch, output);
        draw_shape_canvas(scratch, output);
        fs::remove_all(scratch);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "draw_forms: %s\n", failure.what());
        return 1;
    }
    return 0;
}
