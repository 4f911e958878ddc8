#include "script.h"

namespace bench {

namespace {

constexpr std::string_view question = "Do you wish to play a demo [Y-N]:";
// The reference launches on Enter; a field's Enter becomes this key.
constexpr char stand_in_for_enter = '.';

Step echoed(const Step& step) {
    std::string key = step.key == "\r" ? std::string(1, stand_in_for_enter) : step.key;
    return Step{key, step.kind, ending_with(key), "the echo of " + key};
}

Step launch() {
    return Step{"\r", KeyKind::unmeasured, ending_with(std::string(question)), "the question again"};
}

// Every step as an echoed key, but the last, which launches.
template <typename Actions>
Actions echoed_road(const Actions& road) {
    Actions echoed_actions;
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        if (const Step* step = std::get_if<Step>(&road[i])) {
            echoed_actions.push_back(echoed(*step));
        } else if (const IdleWindow* idle = std::get_if<IdleWindow>(&road[i]);
                   idle != nullptr && idle->spot == IdleSpot::question) {
            // The reference has one kind of wait only.
            echoed_actions.push_back(*idle);
        }
    }
    echoed_actions.push_back(launch());
    return echoed_actions;
}

}  // namespace

Script reference_script(const Script& launcher) {
    Script script;
    script.program_name = "reference";
    script.first_screen = ending_with(std::string(question));
    script.farewell_key = launcher.farewell_key;
    script.measured = echoed_road(launcher.measured);
    script.measured_launch = "interpreter|-c|doom";
    std::vector<Action> pass(launcher.pass.begin(), launcher.pass.end());
    for (const Action& action : echoed_road(pass)) script.pass.push_back(std::get<Step>(action));
    script.pass_launch = "interpreter|-c|doom";
    return script;
}

}  // namespace bench
