program ObjBank;
{ A bank in two units: accounts (an object hierarchy with virtual
  methods) and a ledger that uses them and writes a journal to a text
  file, which the program reads back at the end. }
uses Obj_Acct, Obj_Ledger;

var
  alice, bob, carol, dave: Integer;
  line: String;
  lines: Integer;
  k: TKind;
  counts: array[TKind] of Integer;
  i: Integer;

procedure Attempt(fromNum, toNum: Integer; amount: Real);
begin
  write('transfer ', fromNum, ' -> ', toNum, ' of ', amount:0:2, ': ');
  if Transfer(fromNum, toNum, amount) then writeln('done') else writeln('refused');
end;

begin
  writeln('main starts');
  Assign(Journal, 'obj_bank.tmp');
  Rewrite(Journal);
  alice := NewNumber;
  Open(New(PSavings, Init(alice, 'Alice', 1200, 0.06)));
  bob := NewNumber;
  Open(New(PChecking, Init(bob, 'Bob', 150, 1.5)));
  carol := NewNumber;
  Open(New(PAccount, Init(carol, 'Carol', 80)));
  dave := NewNumber;
  Open(New(PSavings, Init(dave, 'Dave', 10, 0.12)));
  writeln('open accounts: ', OpenAccounts, ', next number ', Obj_Acct.NextNumber);
  Statement;

  Attempt(alice, bob, 100);
  Attempt(alice, carol, 50.5);
  Attempt(alice, dave, 20);
  Attempt(alice, bob, 1);          { savings: fourth withdrawal refused }
  Attempt(bob, carol, 700);        { checking: past the overdraft }
  Attempt(bob, carol, 600);        { checking: overdraft allowed }
  Attempt(carol, 999, 5);
  Attempt(carol, alice, 0);
  Attempt(dave, alice, 25.25);
  writeln('rejected so far: ', Rejected);
  Statement;
  writeln('total ', Total:0:2);

  MonthEndAll;
  writeln('after month end:');
  Statement;
  writeln('total ', Total:0:2);

  for k := akPlain to akChecking do counts[k] := 0;
  for i := 1 to Bank.count do
    Inc(counts[Bank.items[i]^.Kind]);
  for k := akPlain to akChecking do
    write(Ord(k), ':', counts[k], ' ');
  writeln;

  CloseAll;
  writeln('open accounts after closing: ', OpenAccounts);
  Close(Journal);

  Append(Journal);
  writeln(Journal, 'end of journal');
  Close(Journal);

  Reset(Journal);
  lines := 0;
  while not Eof(Journal) do
  begin
    readln(Journal, line);
    Inc(lines);
    writeln('| ', line);
  end;
  Close(Journal);
  Erase(Journal);
  writeln(lines, ' journal lines');
end.
