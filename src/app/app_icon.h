#pragma once

#include <QIcon>

// The window's own icon: a 32 x 32 image drawn here, so no binary file needs keeping.
QIcon KalventoIcon();
