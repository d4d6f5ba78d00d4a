#include "layout_pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
void initLayoutPictures() { Q_INIT_RESOURCE(layout_pictures); }
