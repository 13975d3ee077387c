#include "splitter/imSplitter.h"

imSplitter::imSplitter(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}
