// Pictures of the window for checking its look on a machine without a screen: the window alone,
// or after pressing some of its buttons, with whatever dialog they opened.
#pragma once

#include <QString>
#include <QStringList>

class TForm1;

// Once the window is up, presses the buttons named in `clicks` (object names, looked up in the
// dialog an earlier click opened, then in the window; a spin box named is stepped up once, a
// drop-down list opened) in turn, then writes a PNG of the window, and of the dialog or message box
// in front of it, to `file` and ends the program: exit status 0, or 1 when the picture could
// not be written.
void TakeWindowPicture(TForm1& form, const QString& file, const QStringList& clicks);
