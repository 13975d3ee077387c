#pragma once

#include <QWidget>

// The bar between the two text areas. It takes no focus; its dragging,
// docking and drawing come with its own behaviour.
class imSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit imSplitter(QWidget* parent = nullptr);
};
