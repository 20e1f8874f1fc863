#pragma once
// Small rules of the groups page and the main window that need no control: which keys mark typed goals,
// the text of the copy item, the English city names of the knockout dates, picture names.
#include <QString>

class App;

namespace PageRules {

// A key pressed in a group goal field, as the one-character text the field reports (control codes for
// keys that type nothing), marks the data changed unless it is Tab (code 9), which only moves on.
bool keyMarksGroupChanged(const QString& key);

// Knockout goal fields take at most two typed characters; keys that type nothing always pass, and
// texts set by the program are never cut.
constexpr int kKnockoutTypingLimit = 2;
bool knockoutKeyAccepted(const QString& key, int textLength, int selectionLength);

// Raises what a user edit of a group goal field raises.
void markGroupGoalsChanged(App& app);

// Text of the copy item for the page shown; an unknown language code leaves the current text.
QString copyDataCaption(int page, int gruppoAttivo, const QString& language, const QString& current);

// The knockout date caption i as the window shows it in that language (English city names for "EN").
QString knockoutDateCaption(int i, const QString& designText, const QString& language);

// Picture of group button k (0..7): pressed for the shown group.
QString groupButtonPicture(int k, int gruppoAttivo);

// Member of Testo whose team flag canvas i of the groups page shows.
constexpr int bandieraTestoIndex(int i) {
    return i + i / 2 + 1;
}

struct Span {
    int left;
    int width;
};
// Place popup k as the English page lays it out, widened for the longer texts; the right pair keeps its
// right edge.
Span placePopupSpan(int k, Span design);

} // namespace PageRules
