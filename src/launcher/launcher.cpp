#include "launcher/launcher.h"

#include "console/ending.h"

namespace kstrlhop {

namespace {

constexpr std::string_view banner =
    "                           Kestrelhopperdeluxe v1.2                            ";
static_assert(banner.size() == 79);

constexpr char enter_key = 13;

}  // namespace

Launcher::Launcher(Console& console, CommandHost& host, Hotkeys& hotkeys)
    : console_(console), host_(host), hotkeys_(hotkeys) {}

void Launcher::line(std::string_view text) {
    console_.print_line(text);
    check();
}

void Launcher::inline_text(std::string_view text) {
    console_.print_inline(text);
    check();
}

void Launcher::set(std::string& variable, std::string value) {
    variable = std::move(value);
    check();
}

bool Launcher::test(bool condition) {
    check();
    return condition;
}

void Launcher::bell() {
    console_.beep();
    check();
}

std::string Launcher::key_wait() {
    for (;;) {
        check();
        std::string key = console_.poll_key();
        check();
        if (!key.empty()) return key;
        console_.wait_for_key();
    }
}

std::string Launcher::key_in_range(std::string_view low, std::string_view high) {
    for (;;) {
        std::string key = key_wait();
        if (test(key >= low && key <= high)) return key;
        bell();
    }
}

void Launcher::main_pass() {
    hotkeys_.reset();
    load_names(state_.names, state_.reader);
    arm_hotkeys();
    show_title();

    set(state_.answer_key, key_wait());
    if (test(state_.answer_key == "Y" || state_.answer_key == "y")) {
        line("YES");
        demo_dialogue();
    }
    line("NO");
    warp_dialogue();
}

void Launcher::arm_hotkeys() {
    hotkeys_.arm(Hotkey::f1);
    check();
    hotkeys_.arm(Hotkey::f10);
    check();
    hotkeys_.bind(Hotkey::f1, [this] { quick_start(); });
    check();
    hotkeys_.bind(Hotkey::f10, [this] { farewell(); });
    check();
}

void Launcher::show_title() {
    console_.clear_screen();
    check();
    console_.set_colors(14, 1);
    check();
    line(banner);
    console_.set_colors(7, 0);
    check();
    line("Program by: Zylfen software");
    line("");
    line("[F1]..Play DOOM from start      [F10]..Return to DOS");
    inline_text("Do you wish to play a demo [Y-N]:");
}

void Launcher::confirm_and_launch() {
    line("");
    line("[ENTER] ot start or [C] to change info:");
    for (;;) {
        set(state_.answer_key, key_wait());
        if (test(state_.answer_key == "C" || state_.answer_key == "c")) reset_state();
        if (test(state_.answer_key == std::string(1, enter_key))) launch_command();
    }
}

void Launcher::launch_command() {
    console_.clear_screen();
    check();
    run(state_.command_line);
    reset_state();
}

void Launcher::run(const std::string& command) {
    run_command(console_, host_, command);
    check();
}

void Launcher::reset_state() {
    state_ = PassState{};
    hotkeys_.reset();
    throw PassOver{};
}

VersionVerdict check_version(int major, int minor) {
    if (major < 2) return VersionVerdict::too_old_silently;
    if (major == 2 && minor < 10) return VersionVerdict::too_old_with_message;
    return VersionVerdict::go_on;
}

}  // namespace kstrlhop
