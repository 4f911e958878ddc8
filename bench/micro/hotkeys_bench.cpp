// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The hotkey check runs between every two steps of the dialogue; with
// nothing pressed it must cost no more than the one atomic exchange it is
// built on, measured beside it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <stdexcept>

#include "launcher/hotkeys.h"

namespace {

// Armed and bound as during a pass; a handler that ran would end the
// benchmark, since nothing is ever pressed.
void check_hotkeys_nothing_pressed(benchmark::State& state) {
    kstrlhop::Hotkeys hotkeys;
    hotkeys.arm(kstrlhop::Hotkey::f1);
    hotkeys.arm(kstrlhop::Hotkey::f10);
    hotkeys.bind(kstrlhop::Hotkey::f1, [] { throw std::logic_error("F1 taken with nothing pressed"); });
    hotkeys.bind(kstrlhop::Hotkey::f10, [] { throw std::logic_error("F10 taken with nothing pressed"); });
    for (auto _ : state) {
        hotkeys.check();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(check_hotkeys_nothing_pressed);

void bare_atomic_exchange(benchmark::State& state) {
    std::atomic<bool> marked{false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(marked.exchange(false, std::memory_order_acquire));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bare_atomic_exchange);

}  // namespace
