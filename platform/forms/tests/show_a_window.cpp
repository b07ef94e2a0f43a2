// show_a_window: shows a window and ends with 0 once it is on screen, or with 1 when it is not
// within 30 s. The first window of a fresh Wine prefix on a new display waits for Wine's desktop
// to come up; the virtual display of the tests is ready once this has run.

#include <windows.h>

int main()
{
    HWND window = CreateWindowExW(0, L"Static", L"show_a_window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int attempt = 0; attempt < 300 && !IsWindowVisible(window); ++attempt) {
        ShowWindow(window, SW_SHOW);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(100);
    }
    bool shown = IsWindowVisible(window);
    DestroyWindow(window);
    return shown ? 0 : 1;
}
