program MendDivConst;
{ div and mod by constants (the compiler replaces many of them by shifts
  and multiplications): powers of two up to 2^30 and beyond, odd and even
  constants, large and negative divisors, applied to positive, negative
  and extreme dividends including -2147483648; div truncates toward zero
  and mod takes the sign of the dividend. Each line also checks
  n = (n div c) * c + n mod c. }
var
  vals: array[1..20] of Integer;
  i, bad: Integer;

procedure Check(n, q, r, c: Integer);
begin
  write(' ', q, '/', r);
  if q * c + r <> n then bad := bad + 1;
end;
procedure D0(n: Integer);
begin
  Check(n, n div 1, n mod 1, 1);
end;

procedure D1(n: Integer);
begin
  Check(n, n div 2, n mod 2, 2);
end;

procedure D2(n: Integer);
begin
  Check(n, n div 3, n mod 3, 3);
end;

procedure D3(n: Integer);
begin
  Check(n, n div 4, n mod 4, 4);
end;

procedure D4(n: Integer);
begin
  Check(n, n div 5, n mod 5, 5);
end;

procedure D5(n: Integer);
begin
  Check(n, n div 6, n mod 6, 6);
end;

procedure D6(n: Integer);
begin
  Check(n, n div 7, n mod 7, 7);
end;

procedure D7(n: Integer);
begin
  Check(n, n div 8, n mod 8, 8);
end;

procedure D8(n: Integer);
begin
  Check(n, n div 9, n mod 9, 9);
end;

procedure D9(n: Integer);
begin
  Check(n, n div 10, n mod 10, 10);
end;

procedure D10(n: Integer);
begin
  Check(n, n div 11, n mod 11, 11);
end;

procedure D11(n: Integer);
begin
  Check(n, n div 12, n mod 12, 12);
end;

procedure D12(n: Integer);
begin
  Check(n, n div 13, n mod 13, 13);
end;

procedure D13(n: Integer);
begin
  Check(n, n div 16, n mod 16, 16);
end;

procedure D14(n: Integer);
begin
  Check(n, n div 25, n mod 25, 25);
end;

procedure D15(n: Integer);
begin
  Check(n, n div 32, n mod 32, 32);
end;

procedure D16(n: Integer);
begin
  Check(n, n div 60, n mod 60, 60);
end;

procedure D17(n: Integer);
begin
  Check(n, n div 100, n mod 100, 100);
end;

procedure D18(n: Integer);
begin
  Check(n, n div 125, n mod 125, 125);
end;

procedure D19(n: Integer);
begin
  Check(n, n div 128, n mod 128, 128);
end;

procedure D20(n: Integer);
begin
  Check(n, n div 641, n mod 641, 641);
end;

procedure D21(n: Integer);
begin
  Check(n, n div 1000, n mod 1000, 1000);
end;

procedure D22(n: Integer);
begin
  Check(n, n div 1024, n mod 1024, 1024);
end;

procedure D23(n: Integer);
begin
  Check(n, n div 4096, n mod 4096, 4096);
end;

procedure D24(n: Integer);
begin
  Check(n, n div 10000, n mod 10000, 10000);
end;

procedure D25(n: Integer);
begin
  Check(n, n div 65536, n mod 65536, 65536);
end;

procedure D26(n: Integer);
begin
  Check(n, n div 86400, n mod 86400, 86400);
end;

procedure D27(n: Integer);
begin
  Check(n, n div 1000000, n mod 1000000, 1000000);
end;

procedure D28(n: Integer);
begin
  Check(n, n div 16777216, n mod 16777216, 16777216);
end;

procedure D29(n: Integer);
begin
  Check(n, n div 268435456, n mod 268435456, 268435456);
end;

procedure D30(n: Integer);
begin
  Check(n, n div 536870912, n mod 536870912, 536870912);
end;

procedure D31(n: Integer);
begin
  Check(n, n div 1073741824, n mod 1073741824, 1073741824);
end;

procedure D32(n: Integer);
begin
  Check(n, n div 1073741825, n mod 1073741825, 1073741825);
end;

procedure D33(n: Integer);
begin
  Check(n, n div 1431655765, n mod 1431655765, 1431655765);
end;

procedure D34(n: Integer);
begin
  Check(n, n div 2147483647, n mod 2147483647, 2147483647);
end;

procedure D35(n: Integer);
begin
  if n = -2147483647 - 1 then begin write(' -'); exit; end;
  Check(n, n div (-1), n mod (-1), (-1));
end;

procedure D36(n: Integer);
begin
  Check(n, n div (-2), n mod (-2), (-2));
end;

procedure D37(n: Integer);
begin
  Check(n, n div (-3), n mod (-3), (-3));
end;

procedure D38(n: Integer);
begin
  Check(n, n div (-4), n mod (-4), (-4));
end;

procedure D39(n: Integer);
begin
  Check(n, n div (-5), n mod (-5), (-5));
end;

procedure D40(n: Integer);
begin
  Check(n, n div (-7), n mod (-7), (-7));
end;

procedure D41(n: Integer);
begin
  Check(n, n div (-8), n mod (-8), (-8));
end;

procedure D42(n: Integer);
begin
  Check(n, n div (-10), n mod (-10), (-10));
end;

procedure D43(n: Integer);
begin
  Check(n, n div (-16), n mod (-16), (-16));
end;

procedure D44(n: Integer);
begin
  Check(n, n div (-100), n mod (-100), (-100));
end;

procedure D45(n: Integer);
begin
  Check(n, n div (-1024), n mod (-1024), (-1024));
end;

procedure D46(n: Integer);
begin
  Check(n, n div (-65536), n mod (-65536), (-65536));
end;

procedure D47(n: Integer);
begin
  Check(n, n div (-1073741824), n mod (-1073741824), (-1073741824));
end;

procedure D48(n: Integer);
begin
  Check(n, n div (-2147483647), n mod (-2147483647), (-2147483647));
end;

procedure Row(n: Integer);
begin
  write(n, ':');
  D0(n);
  D1(n);
  D2(n);
  D3(n);
  D4(n);
  D5(n);
  D6(n);
  D7(n);
  D8(n);
  D9(n);
  D10(n);
  D11(n);
  writeln;
  write('  ');
  D12(n);
  D13(n);
  D14(n);
  D15(n);
  D16(n);
  D17(n);
  D18(n);
  D19(n);
  D20(n);
  D21(n);
  D22(n);
  D23(n);
  writeln;
  write('  ');
  D24(n);
  D25(n);
  D26(n);
  D27(n);
  D28(n);
  D29(n);
  D30(n);
  D31(n);
  D32(n);
  D33(n);
  D34(n);
  D35(n);
  writeln;
  write('  ');
  D36(n);
  D37(n);
  D38(n);
  D39(n);
  D40(n);
  D41(n);
  D42(n);
  D43(n);
  D44(n);
  D45(n);
  D46(n);
  D47(n);
  writeln;
  write('  ');
  D48(n);
  writeln;
end;

begin
  vals[1] := 0;
  vals[2] := 1;
  vals[3] := -1;
  vals[4] := 2;
  vals[5] := -2;
  vals[6] := 7;
  vals[7] := -7;
  vals[8] := 99;
  vals[9] := -99;
  vals[10] := 1000;
  vals[11] := -1000;
  vals[12] := 123456789;
  vals[13] := -123456789;
  vals[14] := 1073741823;
  vals[15] := 1073741824;
  vals[16] := -1073741824;
  vals[17] := -1073741825;
  vals[18] := 2147483647;
  vals[19] := -2147483647;
  vals[20] := -2147483647 - 1;
  bad := 0;
  for i := 1 to 20 do
    Row(vals[i]);
  { constant divisors applied to expressions and to the loop variable }
  for i := -9 to 9 do
    write(' ', (i * 1000 + 7) div 8, ',', (i * 1000 + 7) mod 8, ',', i div 3 + i mod 5);
  writeln;
  writeln('mismatches: ', bad);
end.
