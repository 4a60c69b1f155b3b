#pragma once

#include "couponeditor.h"

// The Change Coupon window: the main window's current coupon, to be rewritten in place.
class FrmChgCoupon : public CouponEditor {
    Q_OBJECT
public:
    explicit FrmChgCoupon(CouponProgram& program, QWidget* parent = nullptr);
    void load() override;

protected:
    Status writeCoupon(const CouponFields& fields) override;
    void focusInEvent(QFocusEvent* event) override;
};
