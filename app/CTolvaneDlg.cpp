/*
 * Runs the recorder's main window: a modal dialog that carries a rebar-held toolbar, a three-pane
 * status bar, a tab control of six pages, a tray icon and taskbar-button feedback. OnInitDialog
 * builds these in a fixed order: the bars first (a failure ends the dialog with -1), then the data
 * folder, settings and log banner, then the pages, the recording session and the audio devices. A
 * RecordingLifecycle object decides whether Record starts now, polls on a timer or does nothing.
 * The session's threads report back by window messages that WindowProc offers to
 * ReceiveRecordingMessage before normal dispatch. LogEvent feeds the status bar, the log file and
 * the Log page, queueing lines until the file banner and the page exist. Close, the exit command
 * and session end all run through OnExit, which stops the recording, saves state and lets
 * EndProgram release everything and end the process.
 */
#include "app/CTolvaneDlg.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstdlib>

#include "app/AppFolders.h"
#include "app/AppGlobals.h"
#include "app/DeviceListing.h"
#include "app/EventLogFile.h"
#include "app/EventPresentation.h"
#include "app/FinishedRecording.h"
#include "app/FormatTables.h"
#include "app/FreeSpace.h"
#include "app/KeyFilters.h"
#include "app/OutputLocation.h"
#include "app/PageMessage.h"
#include "app/RecordedFilesFile.h"
#include "app/RecordingReadouts.h"
#include "app/SettingsFile.h"
#include "app/SettingsTable.h"
#include "app/TaskbarButton.h"
#include "app/pages/CAboutDlg.h"
#include "app/pages/CTipDlg.h"
#include "controls/XMessageBox.h"
#include "engine/FileNaming.h"
#include "engine/Mp3EncoderConfig.h"
#include "framework/CCmdUI.h"
#include "framework/CDataExchange.h"
#include "framework/CMenu.h"
#include "framework/CPaintDC.h"
#include "framework/CWinApp.h"
#include "resources/resource.h"

namespace
{
// One-shot timer, due one second after start-up; OnTimer kills it on its first tick and then
// decides whether to show the tip of the day.
constexpr UINT kStartTimer = 1;
// While a Record waits for the last recording's threads to end.
constexpr UINT kWaitingRecordTimer = 2;
// Poll period of the waiting Record: each tick calls CheckWaitingRecord until the lifecycle
// answers start or nothing.
constexpr UINT kWaitingRecordMs = 20;
// Height in pixels of the status bar; OnInitDialog places the bar by hand at the bottom of the
// client area with this height.
constexpr int kStatusHeight = 25;
// The pages sit at this place in the tab control, at their template's size.
constexpr int kPageX = 5;
constexpr int kPageY = 30;

// One toolbar button: the command it sends and its index into the toolbar's image list.
struct ToolButton
{
    UINT command;
    int image;
};
// Array order is the button order on the toolbar. Position 0 must stay ID_FORMAT, because
// UpdateFormatButton changes the image of button 0 to match the output format. Images 0 to 6 are
// the first seven entries of kToolIcons.
const ToolButton kToolButtons[7] = {{ID_FORMAT, 0}, {ID_RECORD, 1},   {ID_PAUSE_RESUME, 2},
                                    {ID_STOP, 3},   {ID_DOWNLOAD, 4}, {ID_HELP_CONTENTS, 5},
                                    {ID_ABOUT, 6}};
// The toolbar's image list; the first button shows the image of the output format.
const UINT kToolIcons[9] = {IDI_FORMAT_MP3, IDI_RECORD, IDI_PAUSE,      IDI_STOP,      IDI_DOWNLOAD,
                            IDI_HELP,       IDI_ABOUT,  IDI_FORMAT_WAV, IDI_FORMAT_OGG};

// Each output format's menu command and its image in kToolIcons.
struct FormatButton
{
    OutputFormatKind format;
    UINT command;
    // Index into kToolIcons: MP3 shares image 0 with the format button's default, while WAV and
    // OGG use entries 7 and 8, which come after the seven button images.
    int image;
};
// For example, FORMAT_OGG maps to the menu command ID_FORMAT_OGG and to image 8, which is
// IDI_FORMAT_OGG.
const FormatButton kFormatButtons[3] = {
    {FORMAT_WAV, ID_FORMAT_WAV, 7}, {FORMAT_MP3, ID_FORMAT_MP3, 0}, {FORMAT_OGG, ID_FORMAT_OGG, 8}};

// Linear search by format value; a format absent from the table gives null, and UpdateFormatButton
// then leaves the button as it is.
const FormatButton* FormatButtonOf(int format)
{
    for (const FormatButton& button : kFormatButtons)
        if (button.format == format)
            return &button;
    return nullptr;
}

// Linear search by menu command; any other command gives null, so OnFormat ignores it and
// OnUpdateFormat leaves it unchecked.
const FormatButton* FormatButtonOfCommand(UINT command)
{
    for (const FormatButton& button : kFormatButtons)
        if (button.command == command)
            return &button;
    return nullptr;
}

// Loads the icon at the requested square size rather than the system icon size, so the 48-pixel
// toolbar images are not stretched. The caller owns the returned handle and destroys it.
HICON LoadIconSized(UINT id, int size)
{
    return static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// The maker's pages; the program opens them with the shell.
LPCWSTR WebAddress(UINT nID)
{
    // The default branch also serves ID_MORE_FORMATS, which the message map routes to OnWebCommand
    // as well.
    switch (nID)
    {
    case ID_DOWNLOAD:
        return L"https://www.quillmoth.example/kestrix/download.html";
    case ID_EMAIL_SUPPORT:
        return L"mailto:support@quillmoth.example";
    case ID_ONLINE_SUPPORT:
        return L"https://www.quillmoth.example/contact.html";
    default:
        return L"https://www.quillmoth.example/";
    }
}
} // namespace

// Several handlers take one-ID ranges so that they receive the command ID: OnFormat, OnToolPage
// and OnWebCommand tell their commands apart by it. Tooltip text requests from any control ID go
// to OnToolTipNotify.
BEGIN_MESSAGE_MAP(CTolvaneDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_MESSAGE(WM_ACTIVATE, &CTolvaneDlg::OnActivateMessage)
ON_MESSAGE(WM_SETFOCUS, &CTolvaneDlg::OnSetFocusMessage)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_COMMAND(ID_EXIT, &CTolvaneDlg::OnExit)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_COMMAND(ID_ABOUT, &CTolvaneDlg::OnAbout)
ON_COMMAND(ID_PAUSE_RESUME, &CTolvaneDlg::OnPauseResume)
ON_COMMAND(ID_STOP, &CTolvaneDlg::OnStop)
ON_COMMAND(ID_RECORD, &CTolvaneDlg::OnRecord)
ON_COMMAND_RANGE(ID_FORMAT_MP3, ID_FORMAT_MP3, &CTolvaneDlg::OnFormat)
ON_COMMAND(ID_HELP_CONTENTS, &CTolvaneDlg::OnHelpContents)
ON_COMMAND(ID_RESTORE, &CTolvaneDlg::OnTrayRestore)
ON_COMMAND_RANGE(ID_DOWNLOAD, ID_EMAIL_SUPPORT, &CTolvaneDlg::OnWebCommand)
ON_COMMAND_RANGE(ID_ONLINE_SUPPORT, ID_ONLINE_SUPPORT, &CTolvaneDlg::OnWebCommand)
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_COMMAND(ID_PREV_TOOL, &CTolvaneDlg::OnPrevTool)
ON_COMMAND(ID_NEXT_TOOL, &CTolvaneDlg::OnNextTool)
ON_COMMAND_RANGE(ID_FORMAT_WAV, ID_FORMAT_WAV, &CTolvaneDlg::OnFormat)
ON_NOTIFY(TCN_SELCHANGE, IDC_MAIN_TAB, &CTolvaneDlg::OnTabSelChange)
ON_COMMAND_RANGE(ID_DEVICE_FIRST, ID_DEVICE_LAST, &CTolvaneDlg::OnSelectDevice)
ON_MESSAGE(WM_KICKIDLE, &CTolvaneDlg::OnKickIdle)
ON_COMMAND_RANGE(ID_TOOL_LOG, ID_TOOL_LOG, &CTolvaneDlg::OnToolPage)
ON_COMMAND_RANGE(ID_TOOL_DEVICE, ID_TOOL_DEVICE, &CTolvaneDlg::OnToolPage)
ON_COMMAND_RANGE(ID_TOOL_RECORDING, ID_TOOL_RECORDING, &CTolvaneDlg::OnToolPage)
ON_COMMAND_RANGE(ID_TOOL_OUTPUT, ID_TOOL_OUTPUT, &CTolvaneDlg::OnToolPage)
ON_COMMAND_RANGE(ID_TOOL_FILE, ID_TOOL_FILE, &CTolvaneDlg::OnToolPage)
ON_COMMAND_RANGE(ID_TOOL_MISC, ID_TOOL_MISC, &CTolvaneDlg::OnToolPage)
ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFFFFFF, &CTolvaneDlg::OnToolTipNotify)
ON_UPDATE_COMMAND_UI(ID_FORMAT_WAV, &CTolvaneDlg::OnUpdateFormat)
ON_UPDATE_COMMAND_UI(ID_FORMAT_MP3, &CTolvaneDlg::OnUpdateFormat)
ON_COMMAND(ID_TIP_OF_THE_DAY, &CTolvaneDlg::OnTipOfTheDay)
ON_COMMAND_RANGE(ID_MORE_FORMATS, ID_MORE_FORMATS, &CTolvaneDlg::OnWebCommand)
ON_COMMAND(ID_FORMAT, &CTolvaneDlg::OnFormatDropDown)
ON_COMMAND_RANGE(ID_FORMAT_OGG, ID_FORMAT_OGG, &CTolvaneDlg::OnFormat)
ON_UPDATE_COMMAND_UI(ID_FORMAT_OGG, &CTolvaneDlg::OnUpdateFormat)
END_MESSAGE_MAP()

CTolvaneDlg::CTolvaneDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent), m_pages{{&m_logsDlg, L"Log", IDD_LOG, ID_TOOL_LOG, true},
                                          {&m_devDlg, L"Device", IDD_DEVICE, ID_TOOL_DEVICE, true},
                                          {&m_recDlg, L"Recording", IDD_RECORDING, ID_TOOL_RECORDING, true},
                                          {&m_outputDlg, L"Output", IDD_OUTPUT, ID_TOOL_OUTPUT, true},
                                          {&m_filesDlg, L"File", IDD_FILE, ID_TOOL_FILE, false},
                                          {&m_miscDlg, L"Misc", IDD_MISC, ID_TOOL_MISC, true}},
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_PROGRAM))),
      m_hAccel(::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_ACCELERATORS)))
{
}

CTolvaneDlg::~CTolvaneDlg()
{
    // The recording threads report to this window: they end first.
    m_pSession.reset();
}

// Subclasses the tab control, the time and level read-outs and the progress bar; they are usable
// only after the base OnInitDialog has run this.
void CTolvaneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIN_TAB, m_tabCtrl);
    DDX_Control(pDX, IDC_MAIN_TIME, m_stTime);
    DDX_Control(pDX, IDC_MAIN_LEFT_LEVEL, m_stLeftLevel);
    DDX_Control(pDX, IDC_MAIN_RIGHT_LEVEL, m_stRightLevel);
    DDX_Control(pDX, IDC_MAIN_PROGRESS, m_progress);
}

// ---------------------------------------------------------------- start-up

BOOL CTolvaneDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, so every control member used below is already attached.
    CDialog::OnInitDialog();

    CString aboutText;
    // The About entry goes into the system menu only when its string loads and is non-empty;
    // OnSysCommand matches the same IDM_ABOUTBOX.
    if (aboutText.LoadString(IDS_ABOUTBOX) && !aboutText.IsEmpty())
    {
        if (CMenu* pSysMenu = GetSystemMenu(FALSE))
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    // The same icon serves as both the large and the small window icon.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The taskbar button's progress and overlay exist from Windows 7 on.
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&version);
#pragma GCC diagnostic pop
    // Version 6.1 and above passes this check: 6.0 fails it, while 6.1 and 10.0 pass.
    if (version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion > 0))
    {
        // COM is initialized only on this path; EndProgram calls CoUninitialize only when this
        // flag is set. A failed CoCreateInstance leaves g_pTaskbarList null.
        g_bComInitialized = SUCCEEDED(::CoInitialize(nullptr));
        if (g_bComInitialized &&
            FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_ALL, IID_ITaskbarList3,
                                      reinterpret_cast<void**>(&g_pTaskbarList))))
            g_pTaskbarList = nullptr;
    }

    // A half-built window must not run on: its exit would save defaults over the
    // user's settings. End at once, saving nothing.
    if (!CreateStatusBar() || !CreateToolBar())
    {
        // DoModal returns this -1 to InitInstance, which turns it into the main-window-failed exit
        // code. m_bStarted is still false at this point, so nothing gets saved.
        EndDialog(-1);
        return FALSE;
    }
    // The format command is taken out of the File menu and stays reachable through the toolbar's
    // first button; DrawMenuBar repaints the changed menu.
    if (CMenu* pMenu = GetMenu())
    {
        if (CMenu* pFileMenu = pMenu->GetSubMenu(0))
            pFileMenu->RemoveMenu(ID_FORMAT, MF_BYCOMMAND);
        DrawMenuBar();
    }

    g_formatTable.ResetFormatCapabilities();
    // Progress is counted in permille from 0 to 1000; a full bar means idle, and StartRecording
    // sets it to 0 only when automatic stop is on.
    m_progress.SetRange(0, 1000);
    m_progress.SetPos(1000);

    g_strProgramDir = GetProgramDir();
    g_settings.strDestDir = GetDefaultDestDir();
    // Points into the File page's list; the page object exists already, even though its window is
    // created later by CreatePages.
    m_pFileList = &m_filesDlg.m_list;

    // An empty result means no application-data folder; the program folder takes its place.
    g_strDataDir = GetUserDataFolder();
    // A system without an application-data folder: the program's own folder, never a
    // drive's root.
    if (g_strDataDir.IsEmpty())
        g_strDataDir = g_strProgramDir;
    // A folder that cannot be created is only reported, and start-up goes on.
    if (!::PathIsDirectoryW(g_strDataDir) && !CreateDirectoryPath(g_strDataDir))
    {
        CString text;
        text.Format(L"Fail to create folder %s !!", g_strDataDir.GetString());
        ShowMessage(text, MB_OK);
    }
    // An existing settings file is loaded over the defaults already in g_settings; otherwise an
    // empty file is created and the defaults stay.
    SettingsFile settingsFile(GetSettingsPath());
    if (settingsFile.Exists())
        LoadSettings();
    else
        settingsFile.CreateEmpty();

    // The same start line goes into the file banner and the tray balloon of CreateTrayIcon.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const CString startLine = EventLogFile::FormatStartLine(now);
    // Checked after LoadSettings, so the user's saved choice about the log file decides whether a
    // banner is written.
    if (g_settings.bWriteLogFile)
        EventLogFile(GetLogFilePath()).WriteBanner(startLine);
    // Lines logged while the settings loaded belong after this run's banner.
    m_bLogFileReady = TRUE;
    // Queued file lines are written after the banner and only when file logging is on; either way
    // the queue is emptied.
    for (const auto& line : m_pendingFileLines)
        if (g_settings.bWriteLogFile)
            EventLogFile(GetLogFilePath()).AppendEvent(line.first, line.second);
    m_pendingFileLines.clear();

    // From here on LogEvent writes straight into the Log page, because CreatePages flushes the
    // queued page lines when it creates that page.
    CreatePages();
    LogEvent(L"Initializing main dialog...", LOG_NOTE);

    // The recording session holds the sample ring; without a usable device its format
    // table stays empty and Record refuses.
    m_pSession.reset(new RecordingSession(m_hWnd, *this));
    // Set before the device set-up so that an exit after a device failure still saves the
    // settings; OnExit saves nothing while this is false.
    m_bStarted = TRUE;
    // On a device failure the window stays open with its pages up to date. The tray icon, the tip
    // timer, the status-bar layout and the free-space check are all skipped.
    if (!InitAudioDevices())
    {
        KickPages();
        return FALSE;
    }

    // Seeds std::rand from the tick count for any later std::rand calls.
    std::srand(::GetTickCount());
    CreateTrayIcon(startLine);

    UpdateFormatDescription();
    SetIdleState();
    // Blank text of about the width of a full time read-out, such as "00:00:00.0".
    m_stTime.SetText(L"           ");
    BlankLevelReadouts();
    SetTimer(kStartTimer, 1000);

    CRect bar;
    GetClientRect(&bar);
    // The status bar is pinned by hand to the bottom kStatusHeight pixels across the full client
    // width.
    m_wndStatusBar.MoveWindow(0, bar.Height() - kStatusHeight, bar.Width(), kStatusHeight);
    m_wndStatusBar.GetClientRect(&bar);
    // Pane right edges fall at 35% and 65% of the bar's width, and the last pane runs to the end.
    // For example, a 400-pixel bar gives edges at 140 and 260.
    int parts[3] = {static_cast<int>(bar.Width() * 0.35), static_cast<int>(bar.Width() * 0.65), -1};
    m_wndStatusBar.SetParts(3, parts);
    UpdateFormatButton();

    CheckFreeSpace(g_settings.nSaveLocation ? g_settings.strDestDir : CString(L"C:\\"));
    LogEvent(L"Finished Initialization.", LOG_NOTE);
    // The pages show their controls' state from the start, not from the tenth idle pass.
    KickPages();
    // The focus starts on the tabs: the dialog manager would put it into the log and
    // select all of its text.
    m_tabCtrl.SetFocus();
    // Returns FALSE because the focus was set explicitly above; TRUE would let the dialog manager
    // move it again.
    return FALSE;
}

BOOL CTolvaneDlg::CreateStatusBar()
{
    // Three panes: the last event, the current status and the output format.
    static const UINT indicators[3] = {IDS_INDICATOR_EVENT, IDS_INDICATOR_STATUS, IDS_INDICATOR_FORMAT};
    if (!m_wndStatusBar.CreateEx(this, SBARS_TOOLTIPS, WS_CHILD | WS_VISIBLE | CCS_BOTTOM,
                                 AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 3))
    {
        ShowMessage(L"Failed to create status bar!", MB_OK);
        return FALSE;
    }
    // Pane 0 stretches over the free width, and the other two keep their normal width.
    m_wndStatusBar.SetPaneInfo(0, IDS_INDICATOR_EVENT, SBPS_STRETCH, 25);
    m_wndStatusBar.SetPaneInfo(1, IDS_INDICATOR_STATUS, SBPS_NORMAL, 25);
    m_wndStatusBar.SetPaneInfo(2, IDS_INDICATOR_FORMAT, SBPS_NORMAL, 25);
    return TRUE;
}

BOOL CTolvaneDlg::CreateToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                               WS_CHILD | WS_VISIBLE | CCS_TOP | CCS_NODIVIDER | CCS_NORESIZE |
                                   CCS_NOPARENTALIGN,
                               AFX_IDW_TOOLBAR))
    {
        ShowMessage(L"Failed to create toolbar!", MB_OK);
        return FALSE;
    }
    // Images are 48 by 48 with a mask. Icons are added in kToolIcons order, so each icon's index
    // in the list equals its position in that array.
    m_toolImages.Create(48, 48, ILC_COLOR32 | ILC_MASK, 8, 2);
    for (UINT id : kToolIcons)
    {
        HICON icon = LoadIconSized(id, 48);
        m_toolImages.Add(icon);
        // The image list keeps its own copy of the image, so the loaded icon is destroyed at once.
        if (icon)
            ::DestroyIcon(icon);
    }
    m_wndToolBar.SetImageList(&m_toolImages);
    TBBUTTON buttons[7] = {};
    for (int i = 0; i < 7; ++i)
    {
        buttons[i].iBitmap = kToolButtons[i].image;
        buttons[i].idCommand = static_cast<int>(kToolButtons[i].command);
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    m_wndToolBar.AddButtons(7, buttons);
    // Every button takes the size of the first button as laid out with the 48-pixel bitmaps, so
    // all buttons match.
    m_wndToolBar.SetBitmapSize(CSize(48, 48));
    CRect first;
    m_wndToolBar.GetItemRect(0, &first);
    m_wndToolBar.SetButtonSize(CSize(first.Width(), first.Height()));
    // Commands and tooltips come here, not to the rebar that holds the toolbar.
    m_wndToolBar.SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWnd));

    CRect rect(0, 0, 0, 0);
    if (!m_wndReBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_AUTOSIZE |
                               RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP,
                           rect, this, AFX_IDW_REBAR))
    {
        ShowMessage(L"Failed to create toolbar!", MB_OK);
        return FALSE;
    }
    // The band's full and ideal width is the toolbar's whole width, and its minimum width equals
    // the bar's height. A window narrower than the toolbar then shows the chevron for the buttons
    // that are cut off.
    SIZE maxSize = {0, 0};
    m_wndToolBar.GetMaxSize(&maxSize);
    REBARBANDINFOW band = {};
    // The version-6 structure size, so the band takes the ideal-size field used for the chevron.
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_ID;
    band.fStyle = RBBS_BREAK | RBBS_NOGRIPPER | RBBS_USECHEVRON;
    band.hwndChild = m_wndToolBar.m_hWnd;
    band.cxMinChild = maxSize.cy;
    band.cyMinChild = maxSize.cy;
    band.cx = maxSize.cx;
    band.cxIdeal = maxSize.cx;
    band.wID = 0;
    m_wndReBar.InsertBand(0, &band);
    // Each button's command and image are set again once the toolbar sits in the band.
    for (int i = 0; i < 7; ++i)
        m_wndToolBar.SetButtonInfo(i, kToolButtons[i].command, 0x104, kToolButtons[i].image);
    return TRUE;
}

// Creates every page as a child of the tab control in array order; only the first page is shown,
// and the tab control is selected to match it.
void CTolvaneDlg::CreatePages()
{
    for (int i = 0; i < kPageCount; ++i)
    {
        const PageSlot& slot = m_pages[i];
        m_tabCtrl.InsertItem(i, slot.title);
        slot.page->CreatePage(slot.idd, &m_tabCtrl, *this);
        slot.page->SetWindowPos(nullptr, kPageX, kPageY, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | (i == 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // The Log page is the first page able to display lines, so lines queued by LogEvent before
        // it existed are written into it here, in order.
        if (slot.page == &m_logsDlg)
        {
            // What was logged before the Log page existed comes first.
            for (const auto& line : m_pendingLines)
                m_logsDlg.AppendLogLine(line.first, line.second);
            m_pendingLines.clear();
        }
    }
    m_tabCtrl.SetCurSel(0);
    // Tab moves on from the window's own controls into the page on show.
    m_tabCtrl.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
}

// Returns FALSE when the audio library or the device count reports an error, or when an exception
// is thrown; m_audio is then empty. It returns TRUE whenever the device list was handled, even
// with no input device.
BOOL CTolvaneDlg::InitAudioDevices()
{
    try
    {
        LogEvent(L"Initializing audio devices...", LOG_NOTE);
        // Constructs the audio library object; its constructor records any start-up error, which
        // GetError then returns.
        m_audio.emplace();
        if (m_audio->GetError() != paNoError)
        {
            ReportStreamError(m_audio->GetError());
            return FALSE;
        }
        // A negative count is a library error code and is reported as one.
        const int count = Pa_GetDeviceCount();
        if (count < 0)
        {
            ReportStreamError(count);
            return FALSE;
        }
        // Zero devices is a warning, not a failure: the device mixer opens and start-up continues.
        if (count == 0)
        {
            ShowMessage(L"Warning: No Device Found !", MB_ICONSTOP);
            LogEvent(L"Warning: No Device Found !", LOG_ERROR);
            m_devDlg.OpenDeviceMixer();
            return TRUE;
        }
        CMenu* pDeviceMenu = GetDeviceMenu();
        int playback = 0;
        int recording = 0;
        std::vector<int> itemData;
        // Counts every device for the summary, but lists only input devices, up to kMaxDevices.
        // Combo entry k, menu command kFirstCommand+k, m_deviceNames[k] and itemData[k] all refer
        // to the same device, and itemData holds the library's device index. For example, with
        // inputs at library indexes 1 and 3, entry 0 maps to 1 and entry 1 maps to 3.
        for (int i = 0; i < count; ++i)
        {
            const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
            if (!info)
                continue;
            if (info->maxOutputChannels > 0)
                ++playback;
            if (info->maxInputChannels <= 0)
                continue;
            ++recording;
            // Input devices beyond the limit still count towards the total, but they get no entry.
            if (static_cast<int>(itemData.size()) >= DeviceListing::kMaxDevices)
                continue;
            const CString name = DeviceListing::CleanName(AnsiToCString(info->name));
            // The leading space is only in the combo text; the name stored and shown in the menu
            // has none.
            const int entry = m_devDlg.m_cbDevice.AddString(L" " + name);
            m_devDlg.m_cbDevice.SetItemData(entry, static_cast<DWORD_PTR>(i));
            itemData.push_back(i);
            m_deviceNames.push_back(name);
            if (pDeviceMenu)
                pDeviceMenu->AppendMenu(
                    MF_STRING, DeviceListing::kFirstCommand + static_cast<UINT>(itemData.size()) - 1, name);
        }
        CString found;
        found.Format(L"Found %d sound devices,  %d for recording,  %d for playback.", count, recording,
                     playback);
        LogEvent(found, LOG_NOTE);

        // Picks the combo entry from the saved index, the saved name, the listed names and the
        // library's default input device. A negative entry means none was chosen.
        const DeviceListing::Choice choice =
            DeviceListing::ChooseEntry(g_settings.nInputDevice, g_settings.strInputDeviceName, m_deviceNames,
                                       itemData, Pa_GetDefaultInputDevice());
        const int chosen = choice.entry;
        // The missing name and its substitute are kept for DeviceListing::NameToKeep when OnExit
        // saves the device choice.
        if (choice.nameMissing)
        {
            m_strMissingDevice = g_settings.strInputDeviceName;
            m_nSubstituteDevice = chosen;
            // Recording from another device without a word would be worse than the warning.
            CString missing;
            if (chosen >= 0)
                missing.Format(L"The input device \"%s\" was not found; \"%s\" is used instead.",
                               g_settings.strInputDeviceName.GetString(), m_deviceNames[chosen].GetString());
            else
                missing.Format(L"The input device \"%s\" was not found; no input device is chosen.",
                               g_settings.strInputDeviceName.GetString());
            LogEvent(missing, LOG_WARNING);
        }
        // Input-capable devices may exist beyond the list limit, but with an empty list there is
        // nothing to choose, so the red two-button box appears.
        if (itemData.empty())
        {
            XMsgBoxParams params;
            InitMsgBoxParams(&params);
            wcscpy(params.customButtonsText, L"OK\nTroubleshooting");
            params.textColour = RGB(255, 0, 0);
            const int answer = XMessageBox(
                m_hWnd,
                L"A Serious Error Occurred, No Recording Device Found! If you are using Windows Vista "
                L"or Windows 7, Click the Troubleshooting Button.",
                L"Quillmoth", 0x50110, &params);
            // Only the low byte of the answer names the button. The second custom button opens the
            // sound control panel and the troubleshooting page.
            if ((answer & 0xFF) == XMB_ID_CUSTOM2)
            {
                ::ShellExecuteW(nullptr, L"OPEN", L"rundll32.exe", L"shell32.dll Control_RunDLL mmsys.cpl @1",
                                nullptr, SW_SHOW);
                ::ShellExecuteW(nullptr, L"open", L"https://www.quillmoth.example/troubleshooting.html",
                                nullptr, nullptr, SW_SHOWNORMAL);
            }
            m_devDlg.OpenDeviceMixer();
            return TRUE;
        }
        // A negative entry clears the combo's selection.
        m_devDlg.m_cbDevice.SetCurSel(chosen);
        if (pDeviceMenu)
        {
            // Removes the menu's first item, which comes before the appended devices.
            pDeviceMenu->DeleteMenu(0, MF_BYPOSITION);
            if (chosen >= 0)
                pDeviceMenu->CheckMenuRadioItem(
                    DeviceListing::kFirstCommand,
                    DeviceListing::kFirstCommand + static_cast<UINT>(itemData.size()) - 1,
                    DeviceListing::kFirstCommand + static_cast<UINT>(chosen), MF_BYCOMMAND);
        }
        m_devDlg.OpenDeviceMixer(FALSE);
        return TRUE;
    }
    catch (...)
    {
        // Any exception drops the library object, and the failure is reported through the same
        // path as a stream error.
        m_audio.reset();
        ShowMessage(L"Error on Initializing Audio Devices!", MB_ICONSTOP);
        LogEvent(L"Error on initializing audio devices!", LOG_ERROR);
        ReportStreamError(paNoError);
        return FALSE;
    }
}

// m_bTrayIcon gates every later use of the tray: its icon, tooltip, balloon and hiding to the
// tray.
void CTolvaneDlg::CreateTrayIcon(const CString& startLine)
{
    // At logon the taskbar may not exist yet; the tray adds the icon once it does.
    m_bTrayIcon = m_trayIcon.Create(nullptr, WM_TRAY_NOTIFY, L"", m_hIcon, IDR_TRAY_MENU, FALSE, startLine,
                                    L"Quillmoth Launched", NIIF_INFO, 10);
    if (!m_bTrayIcon)
    {
        LogEvent(L"The notification-area icon could not be added.", LOG_WARNING);
        return;
    }
    m_trayIcon.SetTargetWnd(this);
    // Position 0 of the tray menu becomes its default item, which a double click runs.
    m_trayIcon.SetMenuDefaultItem(0, TRUE);
}

// ---------------------------------------------------------------- events and status

void CTolvaneDlg::LogEvent(const CString& text, int level)
{
    // Every event reaches three places: the last-event status pane, the log file (or its queue
    // before the banner exists) and, when its level has a colour, the Log page (or its queue
    // before the page exists).
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const CString stamp = EventLogFile::FormatStamp(now);
    SetStatusText(STATUS_LAST_EVENT, stamp + text);
    // Queued lines are written or dropped in OnInitDialog once the setting is known. After that,
    // lines go to the file only when file logging is on.
    if (!m_bLogFileReady)
        m_pendingFileLines.emplace_back(stamp, text);
    else if (g_settings.bWriteLogFile)
        EventLogFile(GetLogFilePath()).AppendEvent(stamp, text);
    COLORREF colour;
    // A level without a colour appears only in the status bar and the file.
    if (EventPresentation::LineColour(level, colour))
    {
        const CString line = stamp + L" " + text + L"\r\n";
        if (m_logsDlg.m_hWnd)
            m_logsDlg.AppendLogLine(line, colour);
        else
            m_pendingLines.emplace_back(line, colour);
    }
    // Any level above zero turns the taskbar button to the error state.
    if (level > 0)
        TaskbarButton(m_hWnd).SetProgressState(TBPF_ERROR);
}

// Does nothing before the status bar exists or when StatusPane rejects the kind; otherwise
// StatusPane chooses the pane, the shown text and the tooltip.
void CTolvaneDlg::SetStatusText(int kind, const CString& text)
{
    int pane;
    CString shown;
    CString tip;
    if (!m_wndStatusBar.m_hWnd || !EventPresentation::StatusPane(kind, text, pane, shown, tip))
        return;
    m_wndStatusBar.SetPaneText(pane, shown, TRUE);
    m_wndStatusBar.SetTipText(pane, tip);
}

// Drops the library object first, so every caller is left with an empty m_audio, and then logs the
// library's text for the code.
void CTolvaneDlg::ReportStreamError(PaError error)
{
    m_audio.reset();
    LogEvent(L"An error occurred while using the stream.", LOG_WARNING);
    LogEvent(AudioLibrary::ErrorText(error), LOG_WARNING);
}

// If a copy of the unreadable list was kept, the original may be overwritten at exit. If no copy
// could be made, m_bListDamaged stops SaveRecordedFiles from touching it.
void CTolvaneDlg::ReportDamagedFileList(const RecordedFilesFile& file)
{
    LogEvent(L"An error occurred while loading the output files.", LOG_WARNING);
    CString kept;
    if (file.KeepDamagedCopy(kept))
        LogEvent(L"The unreadable list was kept as " + kept, LOG_WARNING);
    else
        m_bListDamaged = TRUE; // keep it from being overwritten at exit
    ShowMessage(L"An Error Occurred While Loading the Output Files.", MB_ICONHAND);
}

int CTolvaneDlg::ShowMessage(LPCWSTR text, UINT style)
{
    return PageMessage::Show(this, m_hWnd, text, style);
}

void CTolvaneDlg::CheckFreeSpace(const CString& path)
{
    const FreeSpaceReport report = CheckFreeSpaceOf(path);
    if (!report.strWarning.IsEmpty())
        LogEvent(report.strWarning, LOG_ERROR);
    SetStatusText(STATUS_CURRENT, report.strStatus);
}

// ---------------------------------------------------------------- settings

BOOL CTolvaneDlg::LoadSettings()
{
    // Load may change this value to report how its conversion to UTF-16 went; it stays Ready when
    // nothing was needed.
    SettingsFile::Utf16Result made = SettingsFile::Utf16Result::Ready;
    BOOL loaded = FALSE;
    try
    {
        loaded = SettingsFile(GetSettingsPath()).Load(g_settings, GetDefaultDestDir(), &made);
    }
    catch (...)
    {
        loaded = FALSE;
    }
    if (!loaded)
    {
        LogEvent(L"Error on loading settings!", LOG_WARNING);
        // The not-text case is logged only when the load itself failed.
        if (made == SettingsFile::Utf16Result::NotText)
            LogEvent(L"Config.ini is not text the program can read; it was left as it is.", LOG_WARNING);
        ShowMessage(L"Error on loading settings!", MB_ICONHAND);
        return FALSE;
    }
    // A failed rewrite is only a warning, because the settings were still read.
    if (made == SettingsFile::Utf16Result::Failed)
        LogEvent(L"Config.ini could not be rewritten in UTF-16; it was read as it is.", LOG_WARNING);
    LogEvent(L"Quillmoth settings loaded.", LOG_INFO);
    return TRUE;
}

BOOL CTolvaneDlg::SaveSettings()
{
    BOOL saved = FALSE;
    try
    {
        saved = SettingsFile(GetSettingsPath()).Save(g_settings);
    }
    catch (...)
    {
        saved = FALSE;
    }
    if (!saved)
    {
        LogEvent(L"Error on saving settings!", LOG_WARNING);
        ShowMessage(L"Error on saving settings!", MB_ICONHAND);
    }
    return saved;
}

// ---------------------------------------------------------------- read-outs

void CTolvaneDlg::UpdateFormatDescription()
{
    // An empty description leaves the format pane as it was.
    const CString text = RecordingReadouts::FormatDescription(g_settings);
    if (!text.IsEmpty())
        SetStatusText(STATUS_OUTPUT_FORMAT, text);
    // Capabilities are reset on every format change as well as at start-up.
    g_formatTable.ResetFormatCapabilities();
    UpdateFormatButton();
    // What the Recording page offers follows the format at once.
    KickPages();
}
// Keeps button 0's command and style and changes only its image. For example, FORMAT_OGG gives
// image 8.
void CTolvaneDlg::UpdateFormatButton()
{
    UINT nID = 0;
    UINT nStyle = 0;
    int image = 0;
    const FormatButton* button = FormatButtonOf(g_settings.nOutputFormat);
    if (!button || !m_wndToolBar.m_hWnd || !m_wndToolBar.GetButtonInfo(0, nID, nStyle, image))
        return;
    m_wndToolBar.SetButtonInfo(0, nID, nStyle, button->image);
}
void CTolvaneDlg::SetIdleState()
{
    const CString path = m_pSession ? m_pSession->GetOutputPath() : CString();
    CheckFreeSpace(path.IsEmpty() ? CString(L"C:\\") : path);
    SetIcon(m_hIcon, FALSE);
    if (m_bTrayIcon)
    {
        m_trayIcon.SetIcon(m_hIcon);
        m_trayIcon.SetTooltipText(L"Quillmoth\r\nDouble click here to restore");
    }
}
void CTolvaneDlg::ShowRecordingState(bool paused)
{
    // Icons from LoadIconW are shared resources, so this one is never destroyed.
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(paused ? IDI_PAUSED : IDI_RECORDING));
    LPCWSTR description = paused ? L"Recording Paused" : L"Recording";
    SetIcon(icon, FALSE);
    if (m_bTrayIcon)
    {
        m_trayIcon.SetIcon(icon);
        m_trayIcon.SetTooltipText(description);
    }
    const TaskbarButton button(m_hWnd);
    button.SetProgressState(paused ? TBPF_PAUSED : TBPF_NORMAL);
    button.SetOverlayIcon(icon, description);
}

BOOL CTolvaneDlg::NotifyRecordingFinished()
{
    if (g_settings.nActionAfterRecording == AFTER_RECORDING_MESSAGE_BOX)
        ShowMessage(L"Audio Recording Finished!", MB_OK);
    else if (g_settings.nActionAfterRecording == AFTER_RECORDING_BALLOON && m_bTrayIcon)
        m_trayIcon.ShowBalloon(L"Audio Recording Finished!", L"Quillmoth", NIIF_INFO, 30);
    return TRUE;
}
// The extension comes with its leading dot. For ".mp3" the filter "(*.mp3)|*.mp3||" turns into
// NUL-separated strings ending in a double NUL, and lpstrDefExt skips the dot to give "mp3".
BOOL CTolvaneDlg::PromptOutputPath(const CString& extension, CString& path)
{
    // No name to start from; the current folder stays where it was.
    wchar_t file[32768] = {};
    CString filter = L"(*" + extension + L")|*" + extension + L"||";
    filter.Replace(L'|', L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 32768;
    ofn.lpstrDefExt = extension.GetString() + 1;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    // Cancel or an error returns FALSE and leaves the path unchanged.
    if (!::GetSaveFileNameW(&ofn))
        return FALSE;
    path = file;
    return TRUE;
}

// ---------------------------------------------------------------- recording

void CTolvaneDlg::OnRecord()
{
    // Without a session, because start-up stopped early, Record does nothing.
    if (!m_pSession)
        return;
    // The lifecycle answers from whether a recording runs and whether the last one's threads have
    // all ended.
    switch (m_lifecycle.OnRecordPressed(m_pSession->IsRecording() != FALSE, m_pSession->HasEnded() != FALSE))
    {
    case RecordingLifecycle::kNothing:
        return;
    case RecordingLifecycle::kWait:
        // Stopped a moment ago and still being finished: the new recording starts once the
        // last one's threads have ended, unless Stop or exit comes first.
        SetTimer(kWaitingRecordTimer, kWaitingRecordMs);
        return;
    case RecordingLifecycle::kStart:
        break;
    }
    StartRecording();
}

void CTolvaneDlg::StartRecording()
{
    // A name that cleans to nothing would make a file named only by its extension.
    if (!OutputLocation::HasUsableName(g_settings))
    {
        LogEvent(L"Null Output File Name!", LOG_WARNING);
        ShowMessage(L"Null Output File Name!", MB_ICONHAND);
        return;
    }
    // An empty destination folder falls back to the default one before Record reads the settings.
    OutputLocation::UseDefaultFolderWhenEmpty(g_settings, GetDefaultDestDir());
    // When Record fails, the lifecycle is not told that a recording started.
    if (m_pSession->Record(g_settings, g_formatTable, g_nCaptureDevice))
    {
        m_lifecycle.OnStarted();
        m_stTime.SetText(L"00:00:00.0");
        // Without the automatic stop the bar has nothing to count down and stays as it is.
        if (g_settings.bAutoStop)
            m_progress.SetPos(0);
    }
    // The pages follow at once, not at the next idle kick.
    KickPages();
}

void CTolvaneDlg::BlankLevelReadouts()
{
    m_stLeftLevel.SetText(L"   ");
    m_stRightLevel.SetText(L"   ");
}

// Balance changes reach only a running recording; a new one takes them from g_settings.
void CTolvaneDlg::ApplyBalance()
{
    if (m_pSession && m_pSession->IsRecording())
        m_pSession->SetBalance(g_settings.nLeftBalance, g_settings.nRightBalance);
}

void CTolvaneDlg::OnPauseResume()
{
    if (m_pSession)
        m_pSession->OnPauseResume();
}

// The lifecycle hears of Stop first, which cancels a Record still waiting for the last recording
// to end.
void CTolvaneDlg::OnStop()
{
    m_lifecycle.OnStopPressed();
    if (m_pSession && m_pSession->IsRecording())
        m_pSession->OnStop();
}

// Messages that ReceiveRecordingMessage consumes return 0 and never reach the dialog's normal
// handling.
LRESULT CTolvaneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ReceiveRecordingMessage(message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}

// Elapsed time comes from the session's block count. The bar shows the auto-stop progress in
// permille, while the taskbar button changes only on whole tens: 437 moves only the bar, 440 moves
// both.
void CTolvaneDlg::OnRecordingProgress(const int32_t* samples, unsigned count)
{
    if (!m_pSession)
        return;
    const int blocks = m_pSession->GetBlockCount();
    m_stTime.SetText(RecordingReadouts::ElapsedText(blocks));

    const RecorderSettings& recording = m_pSession->GetSettings();
    int permille = 0;
    if (recording.bAutoStop && RecordingReadouts::StopProgress(blocks, m_pSession->GetStopBlocks(), permille))
    {
        m_progress.SetPos(permille);
        if (permille % 10 == 0)
            TaskbarButton(m_hWnd).SetProgressValue(static_cast<ULONGLONG>(permille), 1000);
    }

    // Level read-outs are skipped when there are no samples, no recording, a hidden or minimized
    // window, or the setting is off.
    if (!samples || !m_pSession->IsRecording() || g_bInTray || IsIconic() || !g_settings.bShowAmplitude)
        return;
    CString left;
    CString right;
    if (RecordingReadouts::LevelTexts(samples, count, recording.nChannels, left, right))
    {
        m_stLeftLevel.SetText(left);
        m_stRightLevel.SetText(right);
    }
}

// The session has gone back to idle; a finish notice follows only when the recording stopped by
// itself and an after-recording action is set.
void CTolvaneDlg::OnRecordingReset()
{
    m_lifecycle.OnShownIdle();
    ReturnToIdle();
    if (m_pSession && m_pSession->IsAutoStopped() &&
        g_settings.nActionAfterRecording != AFTER_RECORDING_NOTHING)
        NotifyRecordingFinished();
}

// Resets the read-outs, the progress bar and the icons, and clears the taskbar progress and
// overlay.
void CTolvaneDlg::ReturnToIdle()
{
    m_stTime.SetText(L"           ");
    BlankLevelReadouts();
    m_progress.SetPos(1000);
    SetIdleState();
    const TaskbarButton button(m_hWnd);
    button.SetProgressState(TBPF_NOPROGRESS);
    button.SetOverlayIcon(nullptr, L"");
    // The pages follow at once, not at the next idle kick.
    KickPages();
}
void CTolvaneDlg::OnRecordingThreadEnd(int, unsigned recording)
{
    // One of an earlier recording, come late, leaves the one that runs now alone.
    if (!m_pSession || !m_pSession->OnRecThreadEnd(recording))
        return;
    // A writer that failed sends no reset: the window goes back to idle all the same.
    if (m_pSession->HasEnded() && m_lifecycle.OnShownIdle())
        ReturnToIdle();
    CheckWaitingRecord();
}

// Called from the poll timer and from each thread end. The timer stops unless the answer is still
// wait, and a start answer begins the waiting recording.
void CTolvaneDlg::CheckWaitingRecord()
{
    const RecordingLifecycle::Action action =
        m_lifecycle.OnWorkersChecked(m_pSession && m_pSession->HasEnded());
    if (action != RecordingLifecycle::kWait)
        KillTimer(kWaitingRecordTimer);
    if (action == RecordingLifecycle::kStart)
        StartRecording();
}

// Skipped when the recording was cancelled or the File page has no window.
void CTolvaneDlg::OnRecordingFinished(const RecordingOutcome& outcome)
{
    // The values the recording was started with, not the settings as they are now; the
    // length is what reached the disk.
    if (outcome.result != RecordingOutcome::kCancelled && m_pSession && m_filesDlg.m_hWnd)
        m_filesDlg.AddFinishedRecording(FinishedRecording(
            m_pSession->GetOutputPath(), outcome.samplesOnDisk, m_pSession->GetSettings().nChannels,
            m_pSession->GetBlockFrames(), m_pSession->GetSettings().nOutputFormat));
}

// ---------------------------------------------------------------- commands

BOOL CTolvaneDlg::TranslateAccelerators(MSG* pMsg)
{
    // Translates accelerators only when both the table and the window exist.
    return m_hAccel && m_hWnd && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg);
}

BOOL CTolvaneDlg::PreTranslateMessage(MSG* pMsg)
{
    if (KeyFilters::MainWindowKeys(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// TRUE when nothing records, or when the user agrees and Stop has been issued; it does not wait
// for the recording to end.
BOOL CTolvaneDlg::ConfirmStopRecording()
{
    if (!IsRecording())
        return TRUE;
    if (ShowMessage(L"You MUST Stop Recording to Do the Job! Continue?", MB_YESNO | MB_ICONEXCLAMATION) !=
        IDYES)
        return FALSE;
    OnStop();
    return TRUE;
}

// Changes the format only after ConfirmStopRecording allows it.
void CTolvaneDlg::OnFormat(UINT nID)
{
    const FormatButton* button = FormatButtonOfCommand(nID);
    if (!button || !ConfirmStopRecording())
        return;
    g_settings.nOutputFormat = button->format;
    UpdateFormatDescription();
}

// Checks the menu item whose format is the current one.
void CTolvaneDlg::OnUpdateFormat(CCmdUI* pCmdUI)
{
    const FormatButton* button = FormatButtonOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(button && g_settings.nOutputFormat == button->format);
}

// The format menu drops down from the bottom-left corner of the format button, in screen
// coordinates, and its commands come to this window.
void CTolvaneDlg::OnFormatDropDown()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_FORMAT_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CRect rect;
    if (!pPopup || !m_wndToolBar.GetRect(ID_FORMAT, &rect))
        return;
    m_wndToolBar.ClientToScreen(&rect);
    pPopup->TrackPopupMenu(TPM_VERTICAL, rect.left, rect.bottom, this);
}

// An out-of-range command falls back to entry 0. With 3 entries, kFirstCommand+5 gives k=5 and
// then 0; a command below kFirstCommand wraps to a large unsigned value and also gives 0.
void CTolvaneDlg::OnSelectDevice(UINT nID)
{
    if (IsRecording())
    {
        PageMessage::StopRecordingFirst(this, m_hWnd);
        return;
    }
    const int count = m_devDlg.m_cbDevice.GetCount();
    unsigned k = nID - DeviceListing::kFirstCommand;
    if (k >= static_cast<unsigned>(count))
        k = 0;
    if (CMenu* pDeviceMenu = GetDeviceMenu())
        pDeviceMenu->CheckMenuRadioItem(DeviceListing::kFirstCommand,
                                        DeviceListing::kFirstCommand + static_cast<UINT>(count) - 1,
                                        DeviceListing::kFirstCommand + k, MF_BYCOMMAND);
    m_devDlg.m_cbDevice.SetCurSel(static_cast<int>(k));
    m_devDlg.OpenDeviceMixer();
}

// The File menu's first submenu, or null when the menu or the submenu is missing.
CMenu* CTolvaneDlg::GetDeviceMenu()
{
    CMenu* pMenu = GetMenu();
    CMenu* pFileMenu = pMenu ? pMenu->GetSubMenu(0) : nullptr;
    return pFileMenu ? pFileMenu->GetSubMenu(0) : nullptr;
}

// Reloads the settings, lets every page show them again and refreshes the format read-outs.
void CTolvaneDlg::ReloadSettings()
{
    LoadSettings();
    for (const PageSlot& slot : m_pages)
        slot.page->ShowSettings();
    UpdateFormatDescription();
}

namespace
{
// Where the focus goes when the window gets it back: the control that had it, while it
// can still take it.
HWND FocusOnReturn(HWND hWndDialog, HWND hWndSaved, HWND hWndFallback)
{
    // The saved control must still exist, belong to the dialog and be enabled; otherwise the
    // fallback is used.
    if (!hWndSaved || !::IsWindow(hWndSaved) || !::IsChild(hWndDialog, hWndSaved) ||
        !::IsWindowEnabled(hWndSaved))
        return hWndFallback;
    // Shown inside the window (the window itself may not be shown yet on its way back).
    for (HWND h = hWndSaved; h && h != hWndDialog; h = ::GetParent(h))
    {
        if (!(::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE))
            return hWndFallback;
    }
    return hWndSaved;
}
} // namespace

void CTolvaneDlg::SelectTab(int nTab)
{
    m_tabCtrl.SetCurSel(nTab);
    ShowTab();
}

// Shows the page whose toolbar command matches the one sent.
void CTolvaneDlg::OnToolPage(UINT nID)
{
    for (int i = 0; i < kPageCount; ++i)
        if (m_pages[i].command == nID)
            SelectTab(i);
}

// Wraps around: from the last page (5), the next is 0.
void CTolvaneDlg::OnNextTool()
{
    SelectTab((m_tabCtrl.GetCurSel() + 1) % kPageCount);
}

void CTolvaneDlg::OnPrevTool()
{
    // Adding kPageCount keeps the value non-negative: from page 0, (0-1+6)%6 gives 5.
    SelectTab((m_tabCtrl.GetCurSel() - 1 + kPageCount) % kPageCount);
}

void CTolvaneDlg::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    ShowTab();
    *pResult = 0;
}

void CTolvaneDlg::ShowTab()
{
    // No selection (-1) changes nothing.
    const int selected = m_tabCtrl.GetCurSel();
    if (selected < 0 || selected >= kPageCount)
        return;
    // A focus left inside a hidden page strands the dialog manager's search for an Alt+letter.
    const HWND focus = ::GetFocus();
    // The focus moves to the tabs before its page is hidden.
    for (int i = 0; i < kPageCount; ++i)
    {
        const HWND page = m_pages[i].page->m_hWnd;
        if (i != selected && page && focus && (focus == page || ::IsChild(page, focus)))
            m_tabCtrl.SetFocus();
    }
    for (int i = 0; i < kPageCount; ++i)
    {
        if (m_pages[i].page->m_hWnd)
            m_pages[i].page->SetWindowPos(nullptr, kPageX, kPageY, 0, 0,
                                          SWP_NOSIZE | SWP_NOZORDER |
                                              (i == selected ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // A page shows its controls' state as it appears, not at the next tenth idle pass.
    KickPages();
}

// Progress messages do not count as idle-worthy, so a steady stream of them does not keep
// restarting idle processing.
BOOL CTolvaneDlg::IsIdleMessage(const MSG* pMsg)
{
    return pMsg->message != WM_REC_PROGRESS && CDialog::IsIdleMessage(pMsg);
}

// Every tenth idle pass refreshes the pages' controls.
LRESULT CTolvaneDlg::OnKickIdle(WPARAM wParam, LPARAM lParam)
{
    if (++m_nIdleCount % 10 == 0)
        KickPages();
    return CDialog::OnKickIdle(wParam, lParam);
}

// Only pages marked kicked get WM_KICKIDLE; the File page is built with false.
void CTolvaneDlg::KickPages()
{
    for (const PageSlot& slot : m_pages)
    {
        if (slot.kicked && slot.page->m_hWnd)
            slot.page->SendMessage(WM_KICKIDLE, 0, 0);
    }
}

// Supplies tooltip text from the string resource whose ID matches the control or command; with no
// ID or no string, the text is left to others.
BOOL CTolvaneDlg::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR id = pNMHDR->idFrom;
    // With TTF_IDISHWND the ID is the control's window handle, so the control's ID is looked up
    // from it.
    if (info->uFlags & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    if (id == 0)
        return FALSE;
    // The text lives in the string table, so the tooltip can keep the pointer.
    LPCWSTR text = nullptr;
    // A buffer length of zero makes LoadStringW return a read-only pointer into the resource and
    // the length in characters, copying nothing.
    const int length =
        ::LoadStringW(AfxGetResourceHandle(), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return FALSE;
    // The resource text has no terminating NUL, so it is copied into a member that outlives this
    // call.
    m_strToolTip = CString(text, length);
    info->lpszText = const_cast<LPWSTR>(m_strToolTip.GetString());
    info->hinst = nullptr;
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

void CTolvaneDlg::OnAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CTolvaneDlg::OnTipOfTheDay()
{
    CTipDlg dlg(this, this);
    dlg.DoModal();
}

// The help file is looked for in the program's own folder.
void CTolvaneDlg::OnHelpContents()
{
    ::ShellExecuteW(m_hWnd, L"open", g_strProgramDir + L"\\Help.chm", nullptr, nullptr, SW_SHOWNORMAL);
}

void CTolvaneDlg::OnWebCommand(UINT nID)
{
    ::ShellExecuteW(m_hWnd, L"open", WebAddress(nID), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---------------------------------------------------------------- window and tray

int CTolvaneDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Marks the window with a property named after the program file; FindMarkedWindow uses it to
    // bring this window forward when a second copy starts.
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    ::SetPropW(m_hWnd, AfxGetApp() ? AfxGetApp()->m_pszExeName : L"Quillmoth", reinterpret_cast<HANDLE>(1));
    return 0;
}

// The mark is removed as the window goes away.
void CTolvaneDlg::OnDestroy()
{
    CDialog::OnDestroy();
    ::RemovePropW(m_hWnd, AfxGetApp() ? AfxGetApp()->m_pszExeName : L"Quillmoth");
}

// The low four bits of a system command are masked off before it is compared.
void CTolvaneDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if (command == IDM_ABOUTBOX)
    {
        OnAbout();
    }
    // Outside the tray, minimize or close hides the window to the tray when the matching setting
    // is on and the tray icon exists. Other commands on a window that is not minimized get default
    // handling.
    if (!g_bInTray)
    {
        // Hiding needs the icon to come back by: without it the window would be lost.
        if (m_bTrayIcon && ((command == SC_MINIMIZE && g_settings.bMinimizeToTray) ||
                            (command == SC_CLOSE && g_settings.bCloseToTray)))
        {
            g_bInTray = 1;
            SaveFocus();
            m_trayIcon.MinimiseToTray(this);
            m_trayIcon.SetMenuDefaultItem(ID_RESTORE, FALSE);
            return;
        }
        if (!IsIconic())
        {
            Default();
            return;
        }
    }
    // Maximize or restore brings the window back from the tray or from minimized, and then shows
    // the recording state again on the taskbar button.
    if (command == SC_MAXIMIZE || command == SC_RESTORE)
    {
        g_bInTray = 0;
        m_trayIcon.MaximiseFromTray(this);
        // Back from the tray or not, a minimised window still needs the system's restore.
        if (IsIconic())
            Default();
        RestoreTaskbarState();
        return;
    }
    (void)lParam;
    Default();
}

// Only a focus inside this dialog is remembered.
void CTolvaneDlg::SaveFocus()
{
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(m_hWnd, focus))
        m_hWndSavedFocus = focus;
}

LRESULT CTolvaneDlg::OnActivateMessage(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) == WA_INACTIVE)
        SaveFocus();
    return Default();
}

LRESULT CTolvaneDlg::OnSetFocusMessage(WPARAM, LPARAM)
{
    // The dialog manager would give the focus to the first control it finds, through the
    // tabs into the log, and select all its text: back to where it was, else the tabs.
    ::SetFocus(FocusOnReturn(m_hWnd, m_hWndSavedFocus, m_tabCtrl.m_hWnd));
    return 0;
}

// Acts only when the window is in the tray or minimized; otherwise it returns at once.
void CTolvaneDlg::OnTrayRestore()
{
    if (g_bInTray)
        g_bInTray = 0;
    else if (!IsIconic())
        return;
    m_trayIcon.MaximiseFromTray(this);
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    m_trayIcon.SetMenuDefaultItem(ID_RESTORE, FALSE);
    RestoreTaskbarState();
}

// The taskbar state is shown again only when the taskbar interface exists and a recording is
// running.
void CTolvaneDlg::RestoreTaskbarState()
{
    if (!TaskbarButton::Exists() || !IsRecording())
        return;
    ShowRecordingState(m_pSession->IsPaused() != FALSE);
}

// Minimized, the window paints its icon centred in the client area; otherwise default painting
// applies.
void CTolvaneDlg::OnPaint()
{
    if (!IsIconic())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect rect;
    GetClientRect(&rect);
    // For example, a 40-pixel client width and a 32-pixel icon give x = (40-32+1)/2 = 4.
    const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR CTolvaneDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CTolvaneDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kStartTimer)
    {
        KillTimer(kStartTimer);
        // The tip appears when its stored value is nonzero.
        if (SettingsFile(GetSettingsPath()).ReadInt(kTipSection, kTipKey, kTipDefault) != 0)
            OnTipOfTheDay();
    }
    else if (nIDEvent == kWaitingRecordTimer)
    {
        CheckWaitingRecord();
    }
    Default();
}

// ---------------------------------------------------------------- the end

void CTolvaneDlg::OnClose()
{
    // Closing the window is the same as Exit.
    OnExit();
}

// If default handling refuses, the session end is refused. Otherwise OnExit ends the process when
// it runs through, so TRUE comes back only when an exit is already under way.
BOOL CTolvaneDlg::OnQueryEndSession()
{
    if (!Default())
        return FALSE;
    OnExit();
    return TRUE;
}

void CTolvaneDlg::OnEndSession(BOOL)
{
    Default();
    OnExit();
}

void CTolvaneDlg::WaitForRecordingEnd(DWORD timeoutMs)
{
    if (!m_pSession)
        return;
    // The writer finishes the file and sends its row while this waits.
    if (!m_pSession->WaitForEnd(timeoutMs))
        LogEvent(L"The recording did not finish in time; its file may be incomplete.", LOG_WARNING);
    // Its last lines ("Done." among them) are still queued.
    MSG msg;
    // Dispatches this window's queued recording messages, from WM_REC_PROGRESS to WM_REC_FINISHED,
    // so the last log lines and the finished row land before anything is saved.
    while (::PeekMessageW(&msg, m_hWnd, WM_REC_PROGRESS, WM_REC_FINISHED, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// The damaged-list flag blocks the save, so the unreadable list is not overwritten.
void CTolvaneDlg::SaveRecordedFiles()
{
    if (m_bListDamaged)
        return; // the unreadable list stays as it is
    RecordedFilesFile file(GetRecordedFilesPath());
    if (!file.Save(m_filesDlg.GetRows()))
    {
        LogEvent(L"An error occurred while saving the output files.", LOG_WARNING);
        ShowMessage(L"An Error Occurred While Saving the Output Files.", MB_ICONHAND);
    }
}

void CTolvaneDlg::OnExit()
{
    // Messages handled while the recording winds down may ask to exit again.
    if (g_bExitStarted || m_bExiting)
        return;
    m_bExiting = TRUE;
    // Cancels any waiting Record and its poll timer before stopping.
    m_lifecycle.OnStopPressed();
    KillTimer(kWaitingRecordTimer);
    if (IsRecording())
        OnStop();
    // Waits up to ten seconds for the recording's threads to end.
    WaitForRecordingEnd(10000);
    g_bExitStarted = 1;
    // Closed before start-up had read the settings and built the pages: saving now
    // would write defaults over the user's files.
    if (!m_bStarted)
    {
        EndProgram();
        return;
    }

    if (g_settings.bWriteLogFile)
        EventLogFile(GetLogFilePath()).WriteTrailer();
    // The combo's current entry is saved, -1 when none is selected, together with the name
    // NameToKeep gives for it.
    if (m_devDlg.m_cbDevice.m_hWnd)
    {
        const int selected = m_devDlg.m_cbDevice.GetCurSel();
        g_settings.nInputDevice = static_cast<int16_t>(selected);
        g_settings.strInputDeviceName =
            DeviceListing::NameToKeep(selected, m_deviceNames, m_nSubstituteDevice, m_strMissingDevice);
    }
    SaveSettings();
    SaveRecordedFiles();
    EndProgram();
}

// Tears down in order: the session, whose threads report to this window, goes first, then the tray
// icon, the audio library, the taskbar interface and COM. TerminateProcess then ends the process
// with code 1, so nothing after it runs, ExitInstance included.
void CTolvaneDlg::EndProgram()
{
    m_pSession.reset();
    if (m_bTrayIcon)
        m_trayIcon.RemoveIcon();
    m_audio.reset();
    if (g_pTaskbarList)
    {
        g_pTaskbarList->Release();
        g_pTaskbarList = nullptr;
    }
    if (g_bComInitialized)
    {
        ::CoUninitialize();
        g_bComInitialized = 0;
    }
    EndDialog(1);
    ::TerminateProcess(::GetCurrentProcess(), 1);
}
