// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/key_reader.h"

#include "platform/windows/key_records.h"

namespace kstrlhop::windows {

namespace {

// Turns console key records into presses for the inbox on a thread of its own. stop() raises
// stopping_, queues a wake-up record behind the waiting input and joins, so keys already queued
// are delivered first. A failed read ends the thread without that, and reading_ then tells stop()
// to skip the record. Once the thread is stopped, queue_typed_ahead() reads on the caller's thread
// through the same conversion.
KeyRecord key_record(const KEY_EVENT_RECORD& event) {
    return KeyRecord{event.bKeyDown != FALSE,
                     event.wRepeatCount,
                     event.wVirtualKeyCode,
                     event.wVirtualScanCode,
                     static_cast<char16_t>(event.uChar.UnicodeChar),
                     event.dwControlKeyState};
}

// The record stop() wakes the reader with: a menu record, which consoles
// use only inside, with a command number of the launcher's own.
constexpr UINT wake_up_command = 0x6B73;

INPUT_RECORD wake_up_record() {
    INPUT_RECORD record{};
    record.EventType = MENU_EVENT;
    record.Event.MenuEvent.dwCommandId = wake_up_command;
    return record;
}

bool is_wake_up(const INPUT_RECORD& record) {
    return record.EventType == MENU_EVENT && record.Event.MenuEvent.dwCommandId == wake_up_command;
}

void deliver_keys(const INPUT_RECORD& record, KeyInbox& inbox, bool typed_ahead) {
    if (record.EventType != KEY_EVENT) return;
    for (const KeyPress& press : presses_of(key_record(record.Event.KeyEvent))) {
        if (typed_ahead) {
            inbox.deliver_typed_ahead(press);
        } else {
            inbox.deliver(press);
        }
    }
}

}  // namespace

KeyReader::KeyReader(HANDLE input, KeyInbox& inbox) : input_(input), inbox_(inbox) {}

KeyReader::~KeyReader() { stop(); }

void KeyReader::start() {
    // A thread that ended on a failed read is still joinable, so a new start needs stop() first.
    if (thread_.joinable()) return;
    stopping_.store(false);
    // Set before the thread exists: otherwise an early stop() could find it false, skip the
    // wake-up and wait in join() for a reader that never wakes.
    reading_.store(true);
    thread_ = std::thread([this] { read_until_stopped(); });
}

void KeyReader::stop() {
    if (!thread_.joinable()) return;
    // Must come before the wake-up record is written, or the reader could discard that record and
    // block again.
    stopping_.store(true);
    if (reading_.load()) {
        const INPUT_RECORD wake = wake_up_record();
        DWORD written = 0;
        WriteConsoleInputW(input_, &wake, 1, &written);
    }
    thread_.join();
}

void KeyReader::read_until_stopped() {
    for (;;) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, &record, 1, &read)) {
            reading_.store(false);
            inbox_.close();
            return;
        }
        if (read == 0) continue;
        // The wake-up record is read last, after every key before it.
        if (is_wake_up(record)) {
            if (stopping_.load()) break;
            // A wake-up met while no stop is under way is skipped.
            continue;
        }
        deliver_keys(record, inbox_, false);
    }
    reading_.store(false);
}

void KeyReader::queue_typed_ahead() {
    DWORD waiting = 0;
    // The count is checked first because ReadConsoleInputW blocks on an empty input.
    while (GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, &record, 1, &read) || read == 0) return;
        deliver_keys(record, inbox_, true);
    }
}

}  // namespace kstrlhop::windows
