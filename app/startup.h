#pragma once

// What the process sets up before QApplication so that the window is drawn sooner: the font
// configuration is read on another thread meanwhile.
void prepareStartUp();
