program UnitBank;
{ A month at a small bank: accounts of four object types from a unit,
  bookings journalled by a second unit that the first one uses in its
  implementation, amounts formatted by a third. }

uses TpB_Money, TpB_Acct, TpB_Log;

const
  NAcc = 4;

var
  Acc: array[1..NAcc] of PAccount;
  i, day: Integer;
  total: TMoney;

begin
  Acc[1] := New(PAccount, Init('Ann', Cents(120, 50)));
  Acc[2] := New(PSavings, Init('Bert', Cents(5000, 0), 3.0));
  Acc[3] := New(PChecking, Init('Cleo', Cents(300, 0), Cents(500, 0), Cents(4, 90)));
  Acc[4] := New(PStudent, Init('Dev', Cents(25, 0)));
  for day := 1 to 3 do
    for i := 1 to NAcc do
      if Acc[i]^.Withdraw(Cents(40 * day, 25)) then ;
  Acc[1]^.Deposit(Cents(10, 0));
  if not Acc[1]^.Withdraw(Cents(1000, 0)) then Writeln('Ann cannot take 1000');
  for i := 1 to NAcc do Acc[i]^.MonthEnd;
  total := 0;
  for i := 1 to NAcc do
  begin
    Writeln(Acc[i]^.Describe);
    Inc(total, Acc[i]^.Balance);
  end;
  Writeln('bank total ', MoneyStr(total));
  Writeln(JournalCount, ' bookings, the last ', LogSize, ':');
  PrintJournal;
  Currency := 'USD';
  Writeln(MoneyStr(Cents(-3, 7)), ' ', MoneyStr(Percent(Cents(200, 0), 12.5)));
  for i := NAcc downto 1 do Dispose(Acc[i], Done);
  Writeln('after closing: ', JournalCount, ' bookings');
end.
