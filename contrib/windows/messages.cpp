// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "messages.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace kstrlhop::adapters {

namespace {

// Writes the adapter's messages to standard error and ends the program after a failure. say joins
// its lines behind the adapter's name, which is shared state here and should be set before the
// first message; fail adds the wait for Enter and the exit.
std::wstring adapter_name = L"kstrlhop adapter";

// GetConsoleMode succeeds just for console handles, so files, pipes and NUL are told apart from a
// console.
bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

// To the console as characters; to a file or a pipe as UTF-8.
void write_error(std::wstring_view text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (is_console(error)) {
        WriteConsoleW(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // The first call counts the UTF-8 bytes, the second fills them in. The length is passed
    // explicitly, so no final null is counted or written.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void set_adapter_name(std::wstring_view name) { adapter_name = name; }

void say(std::initializer_list<std::wstring_view> lines) {
    // Collected first, so that a message goes out in one write.
    std::wstring text;
    bool first = true;
    for (const std::wstring_view line : lines) {
        text += first ? adapter_name + L": " : std::wstring(L"  ");
        text += line;
        text += L"\r\n";
        first = false;
    }
    write_error(text);
}

void show(std::wstring_view text) { write_error(text); }

void wait_for_enter() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!is_console(input) || !is_console(GetStdHandle(STD_ERROR_HANDLE))) return;
    write_error(L"Press Enter to return to kstrlhop. ");
    for (;;) {
        // Raw input records are read, so the wait does not depend on the console's line mode.
        // Other events are dropped, and so is a key's release: letting go of the Enter that
        // started the command does not end the wait.
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read)) break;
        if (read == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            record.Event.KeyEvent.wVirtualKeyCode == VK_RETURN) {
            break;
        }
    }
    write_error(L"\r\n");
}

void fail(unsigned status, std::initializer_list<std::wstring_view> lines) {
    say(lines);
    wait_for_enter();
    ExitProcess(status);
}

std::wstring status_text(unsigned long status) {
    wchar_t text[16] = {};
    // 255 stays "255", while 0xC0000005 is above 0xFFFF and becomes "0xC0000005", ten characters
    // that fit the buffer with their null.
    std::swprintf(text, 16, status > 0xFFFF ? L"0x%08lX" : L"%lu", status);
    return text;
}

}  // namespace kstrlhop::adapters
