#pragma once
// Labels draw the Turkish capitals whole. Qt gives a line of text the font's
// ascent above its base line, but the capitals with dots and breves reach
// higher on the screen (DejaVu Sans 9 pt: ascent 11 px, the dots of "Ü" 13
// px above the base line), and a label cuts what it draws at its edges:
// a label one line high (a message box's text, a label sized to its text)
// shows "ÜÇ" as "UÇ".
//
// install() mends it for every label of the program, Qt's own dialogs
// included, once at start-up (the application object does it): every label
// (not a window, not a picture) keeps room above its text for the capitals'
// accents and below it for the letters that reach below the descent, a top
// and bottom margin of its font's above() and below(). Qt draws a line
// whose box fits the label's text rectangle uncut, so the accents go into
// that room. A label in a layout asks for it (its size hint grows); a label
// at a fixed place grows by it upwards (and downwards), so that its text
// stays where it was placed. The room follows the label's font.
//
// A label whose text can be selected or carries rich text is drawn through
// a text document instead, which cuts its first line at the document's top
// whatever room the label has: a label that shows capitals keeps plain,
// unselectable text (the message boxes do).
//
//   WholeCapitals::install();                      // the application, once
//   const int room = WholeCapitals::above(font);   // px over the ascent

class QFont;
class QLabel;

namespace WholeCapitals {
// Pixels the font's tallest capitals (Â, Î, Û, Ü, Ö, İ, Ğ) reach above its
// ascent on the screen; 0 where they stay within it.
int above(const QFont& font);
// Pixels its lowest letters (Ç, Ş, ç, ş, ğ, g, j, p, q, y) reach below its
// descent; 0 where they stay within it.
int below(const QFont& font);
// The room for every label of the application, from now on (idempotent).
void install();
// The room given to one label now (what install() does at its polish and
// at every change of its font); a label given its room already is only
// brought up to its font's.
void giveRoom(QLabel* label);
}
