// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/key_reader.h"

#include <array>

#include "platform/windows/key_records.h"

namespace kstrlhop::windows {

namespace {

KeyRecord key_record(const KEY_EVENT_RECORD& event) {
    return KeyRecord{event.bKeyDown != FALSE,
                     event.wRepeatCount,
                     event.wVirtualKeyCode,
                     event.wVirtualScanCode,
                     static_cast<char16_t>(event.uChar.UnicodeChar),
                     event.dwControlKeyState};
}

}  // namespace

KeyReader::KeyReader(HANDLE input, KeyInbox& inbox)
    : input_(input), inbox_(inbox), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

KeyReader::~KeyReader() {
    stop();
    CloseHandle(stop_);
}

void KeyReader::start() {
    if (thread_.joinable()) return;
    ResetEvent(stop_);
    thread_ = std::thread([this] { read_until_stopped(); });
}

void KeyReader::stop() {
    if (!thread_.joinable()) return;
    SetEvent(stop_);
    thread_.join();
}

template <class Deliver>
bool KeyReader::read_waiting(Deliver deliver) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting)) return false;
    std::array<INPUT_RECORD, 64> records{};
    while (waiting > 0) {
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &read)) return false;
        for (DWORD i = 0; i < read; ++i) {
            if (records[i].EventType != KEY_EVENT) continue;
            for (const KeyPress& press : presses_of(key_record(records[i].Event.KeyEvent))) deliver(press);
        }
        if (!GetNumberOfConsoleInputEvents(input_, &waiting)) return false;
    }
    return true;
}

// Sleeps until the input has records or the stop event is set; the input
// handle is signalled while records wait.
void KeyReader::read_until_stopped() {
    const std::array<HANDLE, 2> watched{stop_, input_};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(static_cast<DWORD>(watched.size()), watched.data(), FALSE, INFINITE);
        if (woke == WAIT_OBJECT_0) return;
        if (woke != WAIT_OBJECT_0 + 1 || !read_waiting([this](const KeyPress& press) { inbox_.deliver(press); })) {
            inbox_.close();
            return;
        }
    }
}

void KeyReader::queue_typed_ahead() {
    read_waiting([this](const KeyPress& press) { inbox_.deliver_typed_ahead(press); });
}

}  // namespace kstrlhop::windows
