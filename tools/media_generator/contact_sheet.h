#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct NamedPicture {
    QString name;
    QImage image;
};

// Every picture at 1:1 on neutral grey, each labelled: the art at a glance.
QImage drawContactSheet(const std::vector<NamedPicture>& pictures);
