#pragma once

#include <QImage>

// "game over!!" in bevelled grey stone on black (black is transparent).
QImage drawGameOver();

// The title in bevelled dark red with a gold outline, on black (transparent).
QImage drawTitle();

// The credit line in purple italic with an orange edge on beige marble.
QImage drawCredit();
