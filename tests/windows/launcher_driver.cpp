// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "launcher_driver.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "build_path.h"
#include "test_environment.h"
#include "platform/windows/wide_text.h"

namespace kstrlhop::testing {

namespace {

using namespace std::chrono_literals;

// A window of 25 rows at row 100 covers buffer rows 100 to 124, which leaves 175 rows below it:
// long output can move the window down without pushing rows out of the buffer.
constexpr int buffer_rows = 300;
constexpr int window_top = 100;

// The stand-ins, written with the line ends cmd.exe reads best.
constexpr const char* fake_doom =
    "@echo off\r\n"
    ">>\"%KSTRLHOP_FAKE_LOG%\" echo doom %*\r\n"
    "echo DOOM RAN\r\n"
    "if defined KSTRLHOP_FAKE_SET set\r\n"
    "if not defined KSTRLHOP_FAKE_WAIT goto :eof\r\n"
    ":wait\r\n"
    "if not exist \"%KSTRLHOP_FAKE_WAIT%\" goto wait\r\n"
    "del \"%KSTRLHOP_FAKE_WAIT%\"\r\n";
constexpr const char* fake_doomdemo =
    "@echo off\r\n"
    "echo DEMO1.LMP\r\n"
    "echo DEMO2.LMP\r\n"
    "if not defined KSTRLHOP_FAKE_MORE goto logged\r\n"
    "for /L %%n in (3,1,%KSTRLHOP_FAKE_MORE%) do echo DEMO%%n.LMP\r\n"
    ":logged\r\n"
    ">>\"%KSTRLHOP_FAKE_LOG%\" echo doomdemo.bat %*\r\n";

// The launcher built beside this driver.
std::wstring launcher_path() { return build_path(KSTRLHOP_EXE); }

std::filesystem::path fresh_folder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / ("kstrlhop-e2e-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Binary mode keeps the "\r\n" of the scripts as it is; text mode would write "\r\r\n".
void write_file(const std::filesystem::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

INPUT_RECORD record_of(const Key& key, bool down) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = key.virtual_key;
    record.Event.KeyEvent.wVirtualScanCode = key.scan_code;
    record.Event.KeyEvent.uChar.UnicodeChar = key.character;
    record.Event.KeyEvent.dwControlKeyState = key.state;
    return record;
}

// A log's lines, without their line ends and trailing blanks.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    // A file that does not exist yet gives an empty list, so the logs can be polled before the
    // first run. Trimming matters for a command without arguments: `echo doom %*` leaves a blank
    // behind "doom".
    std::vector<std::string> lines;
    std::ifstream log(file);
    for (std::string line; std::getline(log, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The condition is tested before the clock, so it gets at least one look even with a time-out of
// 0.
template <class Condition>
bool wait_until(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

}  // namespace

Key f1(DWORD state) { return Key{VK_F1, 0x3B, 0, state}; }
Key f10(DWORD state) { return Key{VK_F10, 0x44, 0, state}; }
Key enter() { return Key{VK_RETURN, 0x1C, L'\r'}; }

// VkKeyScanW gives the key in the low byte and the shift state in the high one: on a US layout 'A'
// is 0x141, key 0x41 with Shift. A character the layout lacks gives -1 and goes in as a bare
// character with key code 0.
Key typed(wchar_t c) {
    const SHORT scan = VkKeyScanW(c);
    const WORD virtual_key = scan == -1 ? 0 : static_cast<WORD>(scan & 0xFF);
    const DWORD state = scan != -1 && (scan & 0x100) != 0 ? SHIFT_PRESSED : 0;
    return Key{virtual_key, static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC)), c, state};
}

// TRUE marks the event as handled; otherwise the default handler would end the test program along
// with the launcher.
BOOL WINAPI not_for_the_driver(DWORD /*event*/) { return TRUE; }

LauncherDriver::LauncherDriver() : folder_(fresh_folder()) {
    write_file(folder_ / "doom.bat", fake_doom);
    write_file(folder_ / "doomdemo.bat", fake_doomdemo);
    // The control events the driver sends are for the launcher. (Ignoring
    // them instead, SetConsoleCtrlHandler(nullptr, TRUE), would be inherited;
    // wine then delivers none to the launcher, even once it has cleared it.)
    SetConsoleCtrlHandler(not_for_the_driver, TRUE);
}

// A launcher still running, as after a failed test, is ended here so that it cannot go on reading
// keys and writing to the console of the next test. The handle is null when start() never ran or
// could not create the process.
LauncherDriver::~LauncherDriver() {
    if (process_.hProcess != nullptr) {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    // The overload with an error code does not throw, which a destructor must not do; files that
    // are still open just stay behind.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LauncherDriver::release_command() { write_file(hold_file(), "go\r\n"); }

std::wstring LauncherDriver::environment_block() const {
    std::vector<std::string> changes{"KSTRLHOP_FAKE_LOG=" + (folder_ / "runs.log").string()};
    if (!unpacked_) changes.push_back("PATH=" + folder_.string() + ";" + own_variable("PATH"));
    changes.insert(changes.end(), changes_.begin(), changes_.end());
    return environment_with(changes);
}

// The window, environment and unpacking settings are read here, so they must be made before this
// call; later changes do not reach the running launcher.
void LauncherDriver::start() {
    window_.lay_out(buffer_rows, window_top, window_columns_, window_rows_);
    // After lay_out(), which blanks the cells and would wipe the old text.
    if (old_text_) window_.fill(L'#', old_text_attribute);
    SetConsoleTextAttribute(window_.output(), player_colours);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = window_.input();
    startup.hStdOutput = window_.output();
    startup.hStdError = window_.output();
    HANDLE output_file = INVALID_HANDLE_VALUE;
    if (output_to_file_) {
        // CreateProcessW hands down only handles marked inheritable, even with its inherit flag
        // TRUE.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        output_file = CreateFileW((folder_ / "output.txt").wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        startup.hStdOutput = output_file;
    }
    std::wstring environment = environment_block();
    // The buffer must be writable, since CreateProcessW may change it. unpack() has to run before
    // the launch because it also creates the "play" folder the launcher starts in.
    std::wstring command_line = L"\"" + (unpacked_ ? unpack() : launcher_path()) + L"\"";
    const std::wstring folder = current_folder().wstring();
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), folder.c_str(), &startup, &process_)) {
        // A null process handle is how exit_status() and the destructor know that nothing was
        // started.
        process_ = PROCESS_INFORMATION{};
    }
    // The launcher holds its own inherited handle, so the driver's can go.
    if (output_file != INVALID_HANDLE_VALUE) CloseHandle(output_file);
}

std::wstring LauncherDriver::unpack() const {
    const std::filesystem::path unpacked = folder_ / "unpacked";
    std::filesystem::create_directories(unpacked);
    std::filesystem::create_directories(current_folder());
    const std::filesystem::path launcher = unpacked / "kstrlhop.exe";
    std::filesystem::copy_file(launcher_path(), launcher, std::filesystem::copy_options::overwrite_existing);
    for (const std::filesystem::path& file : beside_) {
        std::filesystem::copy_file(file, unpacked / file.filename(), std::filesystem::copy_options::overwrite_existing);
    }
    return launcher.wstring();
}

// Read as binary so that line ends compare exactly as the launcher wrote them.
std::string LauncherDriver::output() const {
    std::ifstream file(folder_ / "output.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void LauncherDriver::press(const Key& key) {
    const INPUT_RECORD records[2] = {record_of(key, true), record_of(key, false)};
    DWORD written = 0;
    WriteConsoleInputW(window_.input(), records, 2, &written);
}

// For ASCII text: each byte becomes one key.
void LauncherDriver::type(const std::string& text) {
    for (char c : text) press(typed(static_cast<wchar_t>(c)));
}

// Group 0 reaches every process on the console, the driver and a running command included.
bool LauncherDriver::send_control_event(DWORD event) { return GenerateConsoleCtrlEvent(event, 0) != FALSE; }

std::optional<DWORD> LauncherDriver::answer_any_key() {
    // The launcher drops what was typed before its short pause: keys come
    // until one is taken.
    for (int tries = 0; tries < 60; ++tries) {
        // At most 60 keys with 300 ms after each, about 18 seconds in all.
        press(typed('x'));
        if (std::optional<DWORD> status = exit_status(300ms)) return status;
    }
    return std::nullopt;
}

// The top is asked for each time because the window may have scrolled: with its top at 100, row 24
// is buffer row 123.
std::string LauncherDriver::row(int row) const { return window_.row(window_.top() + row - 1); }

WORD LauncherDriver::attribute(int row, int column) const {
    return window_.attribute(window_.top() + row - 1, column - 1);
}

std::string LauncherDriver::screen() const {
    std::string all;
    for (int r = 1; r <= window_rows_; ++r) all += std::to_string(r) + "|" + row(r) + "\n";
    return all;
}

// The row numbers and line ends in screen() keep a text broken over two rows from matching.
bool LauncherDriver::wait_for(const std::string& text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return screen().find(text) != std::string::npos; }, timeout);
}

// Also true when the text has not appeared yet, so a caller needs another sign that it was there.
bool LauncherDriver::wait_for_no(const std::string& text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return screen().find(text) == std::string::npos; }, timeout);
}

bool LauncherDriver::wait_for_runs(std::size_t count, std::chrono::milliseconds timeout) {
    return wait_until([&] { return runs().size() >= count; }, timeout);
}

std::vector<std::string> LauncherDriver::runs() const { return lines_of(folder_ / "runs.log"); }

// This also queues environment entries, so it must be called before start().
std::vector<std::filesystem::path> LauncherDriver::zip_adapters() {
    const std::filesystem::path adapters = build_path(KSTRLHOP_ADAPTERS_DIR);
    set_environment("KSTRLHOP_ENGINE=" + std::filesystem::path(build_path(KSTRLHOP_ENGINE_STAND_IN)).string());
    set_environment("KSTRLHOP_FAKE_ENGINE_LOG=" + (folder_ / "engine.log").string());
    return {adapters / "doom.exe", adapters / "sersetup.exe", build_path(KSTRLHOP_DOOMDEMO_BAT)};
}

std::vector<std::string> LauncherDriver::engine_runs() const { return lines_of(folder_ / "engine.log"); }

bool LauncherDriver::wait_for_engine_runs(std::size_t count, std::chrono::milliseconds timeout) {
    return wait_until([&] { return engine_runs().size() >= count; }, timeout);
}

std::optional<DWORD> LauncherDriver::exit_status(std::chrono::milliseconds timeout) {
    if (process_.hProcess == nullptr) return std::nullopt;
    // Without this wait, GetExitCodeProcess would report STILL_ACTIVE for a running launcher as if
    // it were a status.
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
}

}  // namespace kstrlhop::testing
