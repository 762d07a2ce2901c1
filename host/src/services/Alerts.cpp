// Headless alerts: printed, recorded, answered by the configured button.
#include <cstdio>
#include <mutex>
#include <string>

#include "CAlert.h"
#include "HostSession.h"

namespace {

struct AlertState {
  std::mutex mutex;
  int16 answer = 0;
  // Why a configured answer pressed nothing; empty while every alert had it.
  std::string refusal;
  std::vector<vchost::Alerts::Record> recorded;
  std::function<void(const std::string&)> printer = [](const std::string& line) {
    std::fprintf(stderr, "vchost: %s\n", line.c_str());
  };
};

AlertState& State() {
  static AlertState state;
  return state;
}

// Translates a copy, because Translate changes the string and the caller's is const.
std::string TextOf(const PMString& text) {
  PMString translated = text;
  translated.Translate();
  return translated.GetUTF8String();
}

int16 Show(const char* kind, const std::string& message, int16 buttons, int16 defaultButton,
           std::vector<std::string> buttonTexts = {}, int16 icon = 0) {
  AlertState& state = State();
  std::function<void(const std::string&)> printer;
  int16 answer = 0;
  {
    std::lock_guard lock(state.mutex);
    // An answer the alert has no button for presses none (0, which no caller
    // takes for a button): falling back to the default would press a
    // destructive button the user did not choose.
    if (state.answer == 0) {
      answer = defaultButton;
    } else if (state.answer <= buttons) {
      answer = state.answer;
    } else if (state.refusal.empty()) {
      state.refusal = "--alert-answer " + std::to_string(state.answer) + ": the alert has " + std::to_string(buttons) +
                      " button(s); none was pressed";
    }
    state.recorded.push_back(vchost::Alerts::Record{kind, message, answer, std::move(buttonTexts), icon});
    printer = state.printer;
  }
  // The message may quote outside input (an address, a server's text).
  if (printer) printer(std::string(kind) + " alert: " + vchost::OneLine(message));
  return answer;
}

}  // namespace

void CAlert::ErrorAlert(const PMString& message) { Show("error", TextOf(message), 1, 1); }
void CAlert::WarningAlert(const PMString& message) { Show("warning", TextOf(message), 1, 1); }
void CAlert::InformationAlert(const PMString& message) { Show("information", TextOf(message), 1, 1); }

int16 CAlert::ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                         const PMString& button3, int16 defaultButton, int16 icon) {
  std::string text = TextOf(message);
  std::vector<std::string> buttonTexts;
  // The first empty button ends the list, so a third button after an empty second is ignored.
  // "Save?" with "Yes" and "No" becomes "Save? [Yes | No]".
  for (const PMString* button : {&button1, &button2, &button3}) {
    if (button->IsEmpty()) break;
    buttonTexts.push_back(TextOf(*button));
    text += (buttonTexts.size() == 1 ? " [" : " | ") + buttonTexts.back();
  }
  if (!buttonTexts.empty()) text += "]";
  const int16 buttons = buttonTexts.empty() ? int16{1} : static_cast<int16>(buttonTexts.size());
  // Show returns the default button unchecked, so it has to be brought into range here; an alert
  // without button texts counts as having one.
  if (defaultButton < 1 || defaultButton > buttons) defaultButton = 1;
  return Show("modal", text, buttons, defaultButton, std::move(buttonTexts), icon);
}

namespace vchost {

// Buttons count from 1. The answer holds for all later alerts until it is set again.
void Alerts::SetAnswer(int16 button) {
  std::lock_guard lock(State().mutex);
  State().answer = button;
}

std::string Alerts::TakeAnswerRefusal() {
  std::lock_guard lock(State().mutex);
  std::string refusal;
  refusal.swap(State().refusal);
  return refusal;
}

std::vector<Alerts::Record> Alerts::Recorded() {
  std::lock_guard lock(State().mutex);
  return State().recorded;
}

void Alerts::ClearRecorded() {
  std::lock_guard lock(State().mutex);
  State().recorded.clear();
}

// An empty function silences the output; alerts are still recorded and answered.
void Alerts::SetPrinter(std::function<void(const std::string&)> printer) {
  std::lock_guard lock(State().mutex);
  State().printer = std::move(printer);
}

}  // namespace vchost
