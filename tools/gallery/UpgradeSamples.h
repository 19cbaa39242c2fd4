#pragma once

class QWidget;

// The promotion of the update agent in Czech and in Slovak.
QWidget* CreateUpgradePromotionSample(bool czech);
