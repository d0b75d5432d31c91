#pragma once

// The banner slot calls that the screens' fixed layouts are made of, with each network's position codes.
// Every call does nothing while its slot manager is absent.
class BannerLayout {
public:
    // Second-network position codes.
    static constexpr int kSecondTopCentre = 1;
    static constexpr int kSecondTopRight = 2;
    static constexpr int kSecondBottomCentre = 7;
    static constexpr int kSecondBottomRight = 8;
    // First-network position codes.
    static constexpr int kFirstTop = 0;
    static constexpr int kFirstBottom = 1;
    static constexpr int kFirstTopRight = 3;
    static constexpr int kFirstBottomRight = 5;

    static void show_adaptive(int second, int first);
    static void hide_adaptive();
    static void show_standard(int first);
    static void hide_standard();
    static void show_mrec(int second, int first);
    static void hide_mrec();
    static void hide_first_network_mrec(); // the first network's MREC view alone

    // Adaptive-slot banner at the bottom centre, MREC at the top right, standard banner hidden.
    static void menu_dialog();
    // Adaptive-slot banner at the bottom centre, MREC hidden, standard banner at the top right.
    static void menu_plain();
    // Adaptive-slot banner and MREC hidden, standard banner at the top right.
    static void race_driving();
};
