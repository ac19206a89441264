// The clock's paint, as the recording repaints it ten times a second: one changed cell of a
// seven-segment read-out drawn off-screen and copied to the window. Side by side in one run,
// in alternating batches: the program's off-screen drawing (CMemDC2), and the same drawing
// through a bitmap of the screen's format (CreateCompatibleBitmap), which Wine pays for with
// calls to its server on making and on selecting it. Prints CPU and wall time per paint.
// Usage: paint_bench [paints per kind]      (default 5000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchClock.h"
#include "controls/CMemDC2.h"
#include "controls/SevenSegment.h"
#include "framework/CDC.h"

namespace
{
constexpr int kCellHeight = 26;
constexpr int kBatch = 250;
bool g_compatible = false;

void DrawCell(HDC hDC, const RECT& rc)
{
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const SegmentSize size = SegmentSizeForHeight(kCellHeight);
    HPEN hPen = ::CreatePen(PS_SOLID, size.thickness, RGB(0, 255, 0));
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    for (const SegmentLine& line : SegmentLines(SegmentCode(L'8'), rc.left, size))
    {
        ::MoveToEx(hDC, line.from.x, line.from.y, nullptr);
        ::LineTo(hDC, line.to.x, line.to.y);
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

// The same steps as CMemDC2, with a bitmap of the screen's format.
void PaintCompatible(HDC hDC, const RECT& rc)
{
    HDC hMem = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, rc.right - rc.left, rc.bottom - rc.top);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::SetWindowOrgEx(hMem, rc.left, rc.top, nullptr);
    DrawCell(hMem, rc);
    ::BitBlt(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hMem, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hBitmap);
}

LRESULT CALLBACK CellProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    if (g_compatible)
    {
        PaintCompatible(hDC, ps.rcPaint);
    }
    else
    {
        CMemDC2 dc(CDC::FromHandle(hDC), &ps.rcPaint);
        DrawCell(dc.m_hDC, ps.rcPaint);
    }
    ::EndPaint(hWnd, &ps);
    return 0;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int paints = argc > 1 ? _wtoi(argv[1]) : 5000;
    if (paints < kBatch)
    {
        std::fprintf(stderr, "paint_bench: at least %d paints per kind\n", kBatch);
        return 2;
    }
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CellProc;
    wc.lpszClassName = L"PaintBenchCell";
    ::RegisterClassW(&wc);
    HWND hTop = ::CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                nullptr, nullptr, nullptr);
    HWND hCell = ::CreateWindowW(L"PaintBenchCell", L"", WS_CHILD | WS_VISIBLE, 10, 10, 180, kCellHeight,
                                 hTop, nullptr, nullptr, nullptr);
    if (!hTop || !hCell)
    {
        std::fprintf(stderr, "paint_bench: no window\n");
        return 1;
    }
    ::UpdateWindow(hTop);

    double cpu[2] = {0, 0};
    double wall[2] = {0, 0};
    for (int batch = 0; batch < 2 * (paints / kBatch); ++batch)
    {
        g_compatible = batch % 2 != 0;
        const double cpuStart = ThreadCpu();
        const double wallStart = Now();
        for (int i = 0; i < kBatch; ++i)
        {
            // Two cells in turn, as the tenths and the seconds.
            const RECT rc = {60 + (i % 2) * 14, 0, 74 + (i % 2) * 14, kCellHeight};
            ::InvalidateRect(hCell, &rc, FALSE);
            ::UpdateWindow(hCell);
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        cpu[g_compatible] += ThreadCpu() - cpuStart;
        wall[g_compatible] += Now() - wallStart;
    }
    const double count = paints / kBatch * kBatch;
    std::printf("program's off-screen drawing (CMemDC2): %.0f us CPU, %.0f us wall a paint\n",
                cpu[0] / count * 1e6, wall[0] / count * 1e6);
    std::printf("through a bitmap of the screen's format: %.0f us CPU, %.0f us wall a paint\n",
                cpu[1] / count * 1e6, wall[1] / count * 1e6);
    std::printf("ratio program / screen's format: CPU %.2f, wall %.2f (%d paints each)\n", cpu[0] / cpu[1],
                wall[0] / wall[1], static_cast<int>(count));
    ::DestroyWindow(hTop);
    return 0;
}
