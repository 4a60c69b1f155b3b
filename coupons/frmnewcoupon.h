#pragma once

#include "couponeditor.h"

// The New Coupon window: an empty entry on today's date for the selected category.
class FrmNewCoupon : public CouponEditor {
    Q_OBJECT
public:
    explicit FrmNewCoupon(CouponProgram& program, QWidget* parent = nullptr);
    void load() override;

protected:
    Status writeCoupon(const CouponFields& fields) override;
};
