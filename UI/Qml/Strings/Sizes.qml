import QtQuick 2.0
import QmlAttributes 1.0

// Every size is a base number times one of the two factors.
Item {
    id: sizes

    property double scalingFactor: qQmlAttributes.scalingFactor
    property double widthScalingFactor: qQmlAttributes.widthScalingFactor
    property double pBasicTextSize: 12 * scalingFactor
    property double pSecondaryTextSize: 14 * scalingFactor
    property double pHeaderTextSize: 16 * scalingFactor
    property double pScaleTextSize: 8 * scalingFactor
    property double pScaninngTextSize: 24 * scalingFactor
    property double pTabBarHeight: 50 * scalingFactor
    property double pTabBorderWidth: 2 * widthScalingFactor
    property double pTabLeftMargin: 20 * widthScalingFactor
    property double pTabWidthOffset: 30 * widthScalingFactor
    property double pIndicatorSize: 10 * scalingFactor
    property double p10pix: 10 * scalingFactor
    property double p10PixWidth: 10 * widthScalingFactor
    property double componentWidth: 128 * widthScalingFactor
    property double componentHeight: 664 * scalingFactor
    property double componentPopupWidth: 160 * widthScalingFactor
    property double pOnePixel: 1 * scalingFactor
    property double pPageControlSepartorWidth: 114 * widthScalingFactor
    property double pPageControlInputSliderHeight: 312 * scalingFactor
    property double pPageControlOutSliderHeight: 405 * scalingFactor
    property double pPageControlPanSliderHeight: 50 * scalingFactor
    property double pPageControlPanSliderWidth: 122 * scalingFactor
    property double pPageControlInputHieght: 40 * scalingFactor
    property double pPageControlDangerHieght: 8 * scalingFactor
    property double pPageControlDangerWidth: 12 * widthScalingFactor
    property double pPageControlDangerTopMargin: 13 * scalingFactor
    property double pPageControlChannelStripTopMargin: 34 * scalingFactor
    property double pPageControlPriorityTopMargin: 38 * scalingFactor
    property double pPageControlToggleBtnHeight: 30 * scalingFactor
    property double pPageControlToggleBtnWidth: 85 * widthScalingFactor
    property double pPageControlAutoMixTopMargin: 10 * scalingFactor
    property double pPageControlMuteUnmuteTopMargin: 20 * scalingFactor
    property double pPageControlMuteUnmuteHieght: 40 * scalingFactor
    property double pInputSliderWidth: 2 * scalingFactor
    property double pInputSliderGripWidth: 22 * widthScalingFactor
    property double pInputSliderGripHeight: 40 * scalingFactor
    property double pInputSliderParentGripWidth: 60 * widthScalingFactor
    property double pInputPanSliderThickness: 5 * scalingFactor
    property double pInputPanSliderGripHeight: 18 * scalingFactor
    property double pInputPanSliderGripWidth: 2 * scalingFactor
    property double pInputWheelControlGripHeight: 20 * scalingFactor
    property double pInputWheelControlGripWidth: 2 * widthScalingFactor
    property double pInputWheelControlGrooveFillWidth: 5 * scalingFactor
    property double pMixEnvironmentBottomSpace: 34 * scalingFactor
    property double pEqualizerSelectButtonHeight: 40 * scalingFactor
    property double pEqualizerSelectButtonWidth: 200 * widthScalingFactor
    property double pErrorPopupWidth: 250 * scalingFactor
    property double pErrorPopupHeight: 150 * scalingFactor
    property double pPopOverHeadingHeight: 44 * scalingFactor
}
