#pragma once

#include <QPixmap>

// The pictures of the about box, drawn rather than shipped as bitmaps.
namespace InfoPictures {

QPixmap product(int size); // the program's box
QPixmap makerLogo(int size); // the maker's mark
QPixmap serviceLogo(int size); // the update service's mark

} // namespace InfoPictures
