// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The one flow that reads the terminal, in the dialogue's own thread: at
// every key wait (asleep in poll() on the terminal and the signals' notes)
// and at every hotkey check (one poll that does not wait). What comes is
// decoded by the one decoder; keys are offered to the hotkey trap and
// queued, answers go to the questions they answer (questions.h), and
// signals noted meanwhile go to the main flow's handler.
//
// The queue is bounded, as the console's keyboard buffer was: when it is
// full, reading pauses and the rest waits in the terminal's own buffer, so
// memory stays flat under a paste and no key is lost.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/questions.h"
#include "platform/posix/signal_notes.h"

namespace kstrlhop::posix {

class TerminalInput final : public Keyboard {
public:
    using Clock = std::chrono::steady_clock;

    // What the main flow does when signals are noted, and when the terminal
    // has reported the player's modes.
    class Events {
    public:
        virtual ~Events() = default;
        virtual void on_signals(const NotedSignals& signals) = 0;
        virtual void on_modes_reported(const std::vector<ModeReport>& reports) = 0;
    };

    // Presses queued at most before reading pauses.
    static constexpr std::size_t queue_room = 64;
    // Bytes read ahead of decoding at most.
    static constexpr std::size_t read_room = 512;

    TerminalInput(int fd, SignalNotes& notes, KeyDecoder decoder);

    // Presses go to `trap` first from now on.
    void set_trap(KeyTrap* trap) { trap_ = trap; }
    void set_events(Events* events) { events_ = events; }

    std::optional<KeyPress> take() override;
    bool closed() const override { return closed_ && queue_.empty(); }
    void discard() override;
    void wait() override;
    void pump() override;

    // Sends `question`, a round ending with the status question, and waits
    // until the cursor's answer has come: at most the terminal's patience,
    // and no longer than reading can go on (the queue full). Keys typed
    // meanwhile stay keys. Nullopt without an answer in time.
    std::optional<Position> ask(std::string_view question, Questions::Round round);
    // A round of questions goes out with the next output; its answers are
    // taken as they come.
    void asked(Questions::Round round) { questions_.asked(round, Clock::now()); }
    // Waits, the terminal's patience at most, for the player's modes asked
    // at the start, if they are still on their way.
    void settle_modes();

    // Before a command: what has been read is decoded and queued whole, so
    // that what comes after the command starts afresh.
    void before_command();
    // After a command, the terminal in the launcher's mode again: everything
    // it holds was typed while the command ran, and is read as it was typed
    // (CR for the LF that the player's settings made of it when
    // `cr_became_lf`) and queued as plain keys, never as hotkeys. The rest
    // of a key whose Esc the command read as it ended is dropped.
    void take_typed_ahead(bool cr_became_lf);

    const Questions& questions() const { return questions_; }

private:
    // One poll of the terminal and the notes, waiting up to `timeout_ms`
    // (-1: no limit); takes in what came. True when signals were noted.
    bool take_in(int timeout_ms, bool with_notes = true);
    // Reads what the terminal holds, as far as there is room.
    void read_some();
    // Decodes what has been read, as far as the queue has room.
    void decode();
    void decode_slice(std::string_view bytes, bool typed_ahead);
    // Decodes a started sequence as it stands once its time is up.
    void time_out_if_due(Clock::time_point now);
    void route(bool typed_ahead);
    void deliver(KeyPress press, bool typed_ahead);
    void note_modes();
    // How long poll() may sleep: until a started sequence's time is up or a
    // round of questions expires; -1 for no limit.
    int sleep_limit(Clock::time_point now) const;
    Clock::time_point sequence_deadline() const;
    std::size_t unread() const { return raw_.size() - raw_at_; }

    int fd_;
    SignalNotes& notes_;
    KeyDecoder decoder_;
    Questions questions_;
    KeyTrap* trap_ = nullptr;
    Events* events_ = nullptr;

    std::deque<KeyPress> queue_;
    std::string raw_;  // bytes read, from raw_at_ on not yet decoded
    std::size_t raw_at_ = 0;
    std::size_t typed_ahead_ = 0;  // of them, typed while a command ran
    Clock::time_point last_bytes_at_{};
    std::vector<Decoded> decoded_;  // reused for every slice
    std::vector<KeyPress> keys_;    // reused for every slice
    bool trapped_ = false;          // a press was trapped since the last wait
    bool closed_ = false;           // the terminal has gone away
    bool modes_noted_ = false;
};

}  // namespace kstrlhop::posix
