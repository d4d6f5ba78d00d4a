#pragma once

#include "field.h"

// Signed distance in pixels to the edge of a shape given by its coverage:
// negative inside (coverage >= 0.5), positive outside. Exact Euclidean
// distances, so bevels, outlines and shadows built on it stay even.
Field signedDistance(const Field& coverage);
