#pragma once
// The previous generation's class names, for the legacy build only (Generation.h includes this when ZQ_LEGACY is
// set). Shared sources spell the current names; these macros turn them into the legacy ones, so that the
// legacy library's symbols, run-time class records and archived class names are its own. Classes whose name did
// not change between the generations are not listed: the namespace (WQ) keeps them apart.
//
// Only class names that no platform or base-library header uses for anything else belong here.

#define Point2D C2DPoint
#define LineElem CLineElem
#define MLine CMLine
#define MArc CMArc
#define Zq2d QV2d
#define Rect QVRect
#define Rectangle QVRectangle
#define Ellipse MEllipse
#define StyleBase LineStyleBase
#define LineStyle LineStyleWQ
#define Network2DAlgor Surface2D
#define Color GLColor
#define ColorSet GLColorSet
