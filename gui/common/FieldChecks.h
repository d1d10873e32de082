#pragma once
// The standard checks of dialog fields, run when a dialog's "OK" reads its controls.
// A failed check shows the framework's message in an "OV" box, puts the focus back on
// the field with its text selected, and returns false, so the dialog stays open there.

#include <QString>
#include <cstdint>
#include <string>

class QDialog;
class QHBoxLayout;
class QLineEdit;

namespace ov {

// "Please enter an integer."
QString IntegerMessage();
// "Please enter an integer between <min> and <max>."
QString IntegerRangeMessage(int min, int max);
// "Please enter no more than <max> characters."
QString MaxCharsMessage(int max);
// The refusal of text the files cannot hold, naming each such character of `characters`
// with its code.
QString CodePageMessage(const QString& characters);

// The field's whole text as an integer (blanks around it allowed) within min..max.
bool ReadIntField(QLineEdit* field, int min, int max, int& value);
// The field's whole text as a 32-bit unsigned number (a seed), 0 to 4294967295.
bool ReadUnsignedField(QLineEdit* field, uint32_t& value);
// The same, except that a field still showing `value`, as it was filled from the file,
// passes unchecked: a dialog refuses only what the user typed. `value` holds the shown
// value on entry.
bool ReadIntFieldOrShown(QLineEdit* field, int min, int max, int& value);
// The field's text can be stored in a file: every character is in the files' code page
// (Windows-1252). Everywhere text enters the document it passes this check first.
bool CheckFileText(QLineEdit* field);
// The field's text passes CheckFileText and holds at most `max` characters of file text.
bool CheckMaxChars(QLineEdit* field, int max);
// The field's text as file text, after CheckFileText and, when `max` > 0, CheckMaxChars.
bool ReadFileText(QLineEdit* field, int max, std::string& text);

// The centred "OK" (default) and "Cancel" buttons of the mode dialogs, wired to the
// dialog's accept (which runs its checks) and reject.
QHBoxLayout* OkCancelButtons(QDialog* dialog);

}  // namespace ov
