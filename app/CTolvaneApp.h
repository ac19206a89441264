// The application object: one copy of the program per desktop, then the main window
// as a modal dialog for the whole run.
#pragma once

#include "framework/CWinApp.h"

class CTolvaneApp : public CWinApp
{
public:
    CTolvaneApp();

    // The exit code when the main window could not be made: not the 1 of every normal end
    // (Exit ends the process with it), nor what a shell commonly sees of Wine's own failures
    // (the low byte of its loader's status codes: 5, 53, 57, 66, 123...), of the shell's
    // (126, 127) or of a signal (128 and above).
    static constexpr int kMainWindowFailedExitCode = 69;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The top-level window that carries the window property named after the program
    // file, or null.
    static HWND FindMarkedWindow(LPCWSTR instanceName);

private:
    bool m_bMainWindowFailed = false;
};
