#pragma once

#include <QPixmap>

// The picture of the update windows, drawn rather than shipped as a bitmap.
QPixmap drawUpdatePicture(int size);
